#pragma once
// A few worker threads for slow work that needs nothing from the game thread
// (decoding pictures). Jobs wait in a bounded queue and run in the order they
// were queued; their results are picked up by the game thread, which polls or
// waits on the job's ticket. A worker never calls into game objects: whatever
// a job produces goes into state that the job itself holds, so a loader that
// goes away while its jobs run only leaves them writing into memory nobody
// reads.
//
// Without threads (EMBERKIN_THREADS off, as in the browser build) a pool has
// no workers and refuses every job; callers then do the work themselves.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ek {

class WorkerPool {
  public:
    class Ticket {
      public:
        // The job has run to its end.
        bool done() const;
        // The job has run, or was dropped and never will.
        bool settled() const;
        // Blocks until the job has run or was dropped; true when it ran.
        bool wait() const;
        // A job that has not started yet never will; a running one finishes.
        void cancel();

      private:
        friend class WorkerPool;
        enum class State { Queued, Running, Done, Dropped };
        mutable std::mutex mutex_;
        mutable std::condition_variable changed_;
        State state_ = State::Queued;
    };
    using TicketPtr = std::shared_ptr<Ticket>;

    // `threads` workers (0 or a build without threads: none) and room for
    // `capacity` jobs waiting to start. `atStart` runs on each worker as it
    // starts (to lower its priority, say), `atExit` as it ends (libraries that
    // keep per-thread state free it there).
    explicit WorkerPool(int threads, std::size_t capacity = 64,
                        std::function<void()> atExit = nullptr,
                        std::function<void()> atStart = nullptr);
    // Jobs that have not started are dropped; running ones are waited for.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return int(workers_.size()); }
    // Queues a job; nullptr when the queue is full or there are no workers,
    // so that the caller can do the work itself rather than wait for room.
    TicketPtr trySubmit(std::function<void()> job);
    // Runs the oldest waiting job on the calling thread, as a worker would;
    // false when none is waiting. A thread that must wait for jobs anyway
    // helps with them instead of sleeping.
    bool runOne();

    // The workers worth starting on this machine for decoding: one core stays
    // with the game thread; a handful is plenty for one texture set.
    static int defaultThreads();
    // The same for a process that may run on the given number of cores.
    static int threadsForCores(int cores);
    // The cores this process may run on: its CPU affinity where the system
    // has one (so that `taskset` is honoured), else all the machine's.
    static int usableCores();

  private:
    struct Entry {
        std::function<void()> job;
        TicketPtr ticket;
    };
    void run();
    // Runs `e` unless it was cancelled.
    static void execute(Entry& e);
    static void setState(Ticket& t, Ticket::State s);

    std::size_t capacity_;
    std::function<void()> atExit_;
    std::function<void()> atStart_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Entry> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace ek
