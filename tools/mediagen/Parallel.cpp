/*
 * Hands out indices from one shared atomic counter to the calling thread and its helpers, so a
 * slow piece holds up only the thread that took it; the task list goes through the same loop.
 */
#include "Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace mediagen {

namespace {

int gJobs = 0;

}  // namespace

void setJobs(int jobs) {
    gJobs = std::max(0, jobs);
}

int jobs() {
    if (gJobs > 0) return gJobs;
    return std::max(1, int(std::thread::hardware_concurrency()));
}

void forEachIndex(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::vector<std::exception_ptr> errors(count);
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            try {
                work(i);
            } catch (...) {
                errors[i] = std::current_exception();
            }
        }
    };
    // The caller is one of the workers: 8 jobs and 3 pieces start 2 extra threads, and a count of
    // 0 starts none.
    const std::size_t threads = std::min<std::size_t>(std::size_t(jobs()), count);
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    for (auto& e : errors)
        if (e) std::rethrow_exception(e);
}

void runAll(const std::vector<std::function<void()>>& tasks) {
    forEachIndex(tasks.size(), [&](std::size_t i) { tasks[i](); });
}

}  // namespace mediagen
