// The decode pool on its own: order, a full queue, cancelling, and shutting
// down with work still queued. Every wait here is for an event, never for time.
#include "engine/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace ek {
namespace {

// Blocks the jobs that wait on it until opened; tells when one has started.
class Gate {
  public:
    void open() {
        std::lock_guard lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    void pass() {
        std::unique_lock lock(m_);
        ++arrived_;
        cv_.notify_all();
        cv_.wait(lock, [this] { return open_; });
    }
    void waitArrivals(int n) {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return arrived_ >= n; });
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
    int arrived_ = 0;
};

TEST(WorkerPool, OneWorkerRunsJobsInTheOrderTheyWereQueued) {
    WorkerPool pool(1);
    ASSERT_EQ(pool.threads(), 1);
    std::mutex m;
    std::vector<int> order;
    std::vector<WorkerPool::TicketPtr> tickets;
    for (int i = 0; i < 5; ++i) {
        tickets.push_back(pool.trySubmit([&, i] {
            std::lock_guard lock(m);
            order.push_back(i);
        }));
        ASSERT_TRUE(tickets.back());
    }
    for (auto& t : tickets) EXPECT_TRUE(t->wait());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(tickets[4]->done());
}

TEST(WorkerPool, AFullQueueOrNoWorkersRefuseAndACancelledJobNeverRuns) {
    EXPECT_FALSE(WorkerPool(0).trySubmit([] {})) << "no workers: the caller does the work";

    WorkerPool pool(1, 2);
    Gate gate;
    std::atomic<int> ran{0};
    auto busy = pool.trySubmit([&] {
        gate.pass();
        ++ran;
    });
    ASSERT_TRUE(busy);
    gate.waitArrivals(1);  // the worker holds it: the queue is empty again
    auto second = pool.trySubmit([&] { ++ran; });
    auto third = pool.trySubmit([&] { ++ran; });
    ASSERT_TRUE(second);
    ASSERT_TRUE(third);
    EXPECT_FALSE(pool.trySubmit([&] { ++ran; })) << "room for two waiting jobs only";
    second->cancel();
    EXPECT_TRUE(second->settled());
    EXPECT_FALSE(second->wait()) << "dropped, not run";
    busy->cancel();  // already running: it finishes
    gate.open();
    EXPECT_TRUE(busy->wait());
    EXPECT_TRUE(third->wait());
    EXPECT_EQ(ran.load(), 2);
}

TEST(WorkerPool, ShutdownDropsQueuedJobsAndWaitsForTheRunningOne) {
    Gate gate;
    std::atomic<int> ran{0};
    auto shared = std::make_shared<int>(7);
    std::weak_ptr<int> watch = shared;
    WorkerPool::TicketPtr first, queued[3];
    auto pool = std::make_unique<WorkerPool>(1);
    first = pool->trySubmit([&] {
        gate.pass();
        ++ran;
    });
    for (auto& q : queued) q = pool->trySubmit([&ran, shared] { ran += *shared; });
    shared.reset();
    gate.waitArrivals(1);
    std::thread closer([&] { pool.reset(); });
    // The pool drops what has not started before it waits for its worker.
    for (auto& q : queued) EXPECT_FALSE(q->wait());
    EXPECT_TRUE(watch.expired()) << "the dropped jobs' captures are freed";
    gate.open();
    closer.join();
    EXPECT_TRUE(first->done());
    EXPECT_EQ(ran.load(), 1);
}

// Each worker runs the start hook once, on itself, before any job, and the
// end hook once as it ends.
TEST(WorkerPool, StartAndEndHooksRunOnEachWorker) {
    std::mutex m;
    std::vector<std::thread::id> started, ended;
    std::atomic<int> jobsSeenStarted{0};
    {
        WorkerPool pool(
            3, 64,
            [&] {
                std::lock_guard lock(m);
                ended.push_back(std::this_thread::get_id());
            },
            [&] {
                std::lock_guard lock(m);
                started.push_back(std::this_thread::get_id());
            });
        std::vector<WorkerPool::TicketPtr> tickets;
        for (int i = 0; i < 6; ++i)
            tickets.push_back(pool.trySubmit([&] {
                std::lock_guard lock(m);
                for (auto id : started)
                    if (id == std::this_thread::get_id()) ++jobsSeenStarted;
            }));
        for (auto& t : tickets) ASSERT_TRUE(t && t->wait());
    }
    EXPECT_EQ(started.size(), 3u);
    EXPECT_EQ(jobsSeenStarted.load(), 6) << "every job ran on a worker that had started";
    for (auto id : started) EXPECT_NE(id, std::this_thread::get_id());
    std::sort(started.begin(), started.end());
    std::sort(ended.begin(), ended.end());
    EXPECT_EQ(started, ended);
}

TEST(WorkerPool, ThreadsForCoresKeepOneCoreForTheGameAndAtMostFour) {
    const struct {
        int cores, threads;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 4}, {15, 4}, {64, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(WorkerPool::threadsForCores(c.cores), c.threads) << c.cores << " cores";
}

#if defined(__linux__)
// The count follows the affinity of the thread that asks (as `taskset` sets
// it for a whole process), not the machine's cores.
TEST(WorkerPool, UsableCoresFollowTheCpuAffinity) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::vector<int> cpus;
    for (int i = 0; i < CPU_SETSIZE; ++i)
        if (CPU_ISSET(i, &allowed)) cpus.push_back(i);
    ASSERT_FALSE(cpus.empty());
    for (std::size_t n : {std::size_t(1), std::size_t(2)}) {
        if (cpus.size() < n) continue;
        int seen = -1;
        std::thread probe([&] {
            cpu_set_t some;
            CPU_ZERO(&some);
            for (std::size_t i = 0; i < n; ++i) CPU_SET(cpus[i], &some);
            if (sched_setaffinity(0, sizeof some, &some) == 0) seen = WorkerPool::usableCores();
        });
        probe.join();
        EXPECT_EQ(seen, int(n));
    }
}
#endif

}  // namespace
}  // namespace ek
