#include "engine/WorkerPool.h"

#include <algorithm>
#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

// Set by the build (CMake option EMBERKIN_THREADS); the browser build has no
// threads unless its page is cross-origin isolated, so the default is none.
#ifndef EMBERKIN_THREADS
#define EMBERKIN_THREADS 0
#endif

namespace ek {

bool WorkerPool::Ticket::done() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Done;
}

bool WorkerPool::Ticket::settled() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Done || state_ == State::Dropped;
}

bool WorkerPool::Ticket::wait() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return state_ == State::Done || state_ == State::Dropped; });
    return state_ == State::Done;
}

void WorkerPool::Ticket::cancel() {
    std::lock_guard lock(mutex_);
    if (state_ == State::Queued) {
        state_ = State::Dropped;
        changed_.notify_all();
    }
}

void WorkerPool::setState(Ticket& t, Ticket::State s) {
    std::lock_guard lock(t.mutex_);
    t.state_ = s;
    t.changed_.notify_all();
}

WorkerPool::WorkerPool(int threads, std::size_t capacity, std::function<void()> atExit,
                       std::function<void()> atStart)
    : capacity_(std::max<std::size_t>(capacity, 1)),
      atExit_(std::move(atExit)),
      atStart_(std::move(atStart)) {
#if EMBERKIN_THREADS
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { run(); });
#else
    (void)threads;
#endif
}

WorkerPool::~WorkerPool() {
    std::deque<Entry> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(queue_);
    }
    wake_.notify_all();
    for (Entry& e : dropped) {
        e.job = nullptr;
        setState(*e.ticket, Ticket::State::Dropped);
    }
#if EMBERKIN_THREADS
    for (std::thread& w : workers_) w.join();
#endif
}

WorkerPool::TicketPtr WorkerPool::trySubmit(std::function<void()> job) {
    if (workers_.empty() || !job) return nullptr;
    auto ticket = std::make_shared<Ticket>();
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || queue_.size() >= capacity_) return nullptr;
        queue_.push_back(Entry{std::move(job), ticket});
    }
    wake_.notify_one();
    return ticket;
}

void WorkerPool::run() {
    if (atStart_) atStart_();
    for (;;) {
        Entry e;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) break;  // stopping, and nothing left to start
            e = std::move(queue_.front());
            queue_.pop_front();
        }
        execute(e);
    }
    if (atExit_) atExit_();
}

bool WorkerPool::runOne() {
    Entry e;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        e = std::move(queue_.front());
        queue_.pop_front();
    }
    execute(e);
    return true;
}

void WorkerPool::execute(Entry& e) {
    {
        std::lock_guard lock(e.ticket->mutex_);
        if (e.ticket->state_ != Ticket::State::Queued) return;  // cancelled
        e.ticket->state_ = Ticket::State::Running;
    }
    // A job reports its own failures in its results; anything it lets escape
    // must not take the whole game down with it.
    try {
        e.job();
    } catch (...) {
    }
    // The job's captures go before the ticket says it is done, so that
    // whoever waits may free what they shared with it.
    e.job = nullptr;
    setState(*e.ticket, Ticket::State::Done);
}

int WorkerPool::threadsForCores(int cores) {
    return std::clamp(cores - 1, 1, 4);
}

int WorkerPool::usableCores() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
#endif
    return std::max(1, int(std::thread::hardware_concurrency()));
}

int WorkerPool::defaultThreads() {
#if EMBERKIN_THREADS
    return threadsForCores(usableCores());
#else
    return 0;
#endif
}

}  // namespace ek
