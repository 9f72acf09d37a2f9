#pragma once
// Structured notices of what the game does ("scene", "sound", "save", ...),
// written by the headless driver as JSON Lines. Without a sink nothing is kept.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace ek {

// Text that is already JSON (for nested values such as the display tree).
struct RawJson {
    std::string json;
};

using TraceValue =
    std::variant<std::int64_t, double, bool, std::string, std::vector<std::string>, RawJson>;

struct TraceField {
    std::string key;
    TraceValue value;
};

class Trace {
  public:
    using Sink = std::function<void(const std::string& ev, const std::vector<TraceField>& fields)>;
    void setSink(Sink s) { sink_ = std::move(s); }
    bool enabled() const { return bool(sink_); }
    void emit(const std::string& ev, const std::vector<TraceField>& fields = {}) {
        if (sink_) sink_(ev, fields);
    }

  private:
    Sink sink_;
};

// JSON text of a string (with quotes and escapes).
std::string jsonQuote(const std::string& s);
// One JSON object line: {"t":..,"frame":..,"ev":..,fields...}
std::string traceLine(std::int64_t t, std::uint64_t frame, const std::string& ev,
                      const std::vector<TraceField>& fields);

}  // namespace ek
