/*
 * Keeps one failure reason per runtime context: the first non-empty report wins, and a read
 * without a runtime or a record returns a reference to a static empty string.
 */
#include "engine/StartFailure.h"

#include "engine/Runtime.h"

namespace ek {

namespace {
struct StartFailureRecord {
    std::string reason;
};
}  // namespace

void reportStartFailure(const std::string& reason) {
    std::string& kept = rt().context().get<StartFailureRecord>().reason;
    if (kept.empty()) kept = reason;
}

const std::string& startFailure() {
    static const std::string none;
    if (!Runtime::hasCurrent()) return none;
    const StartFailureRecord* record = rt().context().find<StartFailureRecord>();
    return record ? record->reason : none;
}

}  // namespace ek
