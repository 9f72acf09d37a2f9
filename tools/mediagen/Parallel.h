#pragma once
// Runs independent pieces of the media on several threads. Every piece writes
// only its own result slot, so the output is the same for any number of threads.
#include <cstddef>
#include <functional>
#include <vector>

namespace mediagen {

// Threads used by forEachIndex (at least 1); 0 asks for one per core.
void setJobs(int jobs);
int jobs();

// Calls work(i) for every i in [0, count), spread over jobs() threads. When pieces
// throw, the exception of the lowest index is rethrown after all have finished, so
// that the message does not depend on timing either.
void forEachIndex(std::size_t count, const std::function<void(std::size_t)>& work);

// Runs every task once, in parallel (first ones first).
void runAll(const std::vector<std::function<void()>>& tasks);

}  // namespace mediagen
