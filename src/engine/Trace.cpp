/*
 * Builds each trace event as a one-line JSON object: time, frame and event name first, then the
 * fields in the order given. traceLine() visits each field's value with ValueWriter, which appends
 * to the same string. Text goes through jsonQuote(), which escapes line breaks, so a string value
 * cannot split the line.
 */
#include "engine/Trace.h"

#include <cmath>
#include <cstdio>

namespace ek {

std::string jsonQuote(const std::string& s) {
    std::string out = "\"";
    // Unsigned, because a signed char would make bytes from 0x80 up negative and send them into
    // the control-character branch; as it is, UTF-8 passes through unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    return out + "\"";
}

namespace {
struct ValueWriter {
    std::string& out;
    void operator()(std::int64_t v) { out += std::to_string(v); }
    void operator()(double v) {
        // JSON has no notation for NaN or infinity.
        if (!std::isfinite(v)) {
            out += "null";
            return;
        }
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.3f", v);
        out += buf;
    }
    void operator()(bool v) { out += v ? "true" : "false"; }
    void operator()(const std::string& v) { out += jsonQuote(v); }
    void operator()(const std::vector<std::string>& v) {
        out += "[";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ",";
            out += jsonQuote(v[i]);
        }
        out += "]";
    }
    // Inserted unquoted and unchecked, so the caller must supply valid JSON without line breaks;
    // an empty one becomes null to give the key a value.
    void operator()(const RawJson& v) { out += v.json.empty() ? "null" : v.json; }
};
}  // namespace

std::string traceLine(std::int64_t t, std::uint64_t frame, const std::string& ev,
                      const std::vector<TraceField>& fields) {
    std::string out = "{\"t\":" + std::to_string(t) + ",\"frame\":" + std::to_string(frame) +
                      ",\"ev\":" + jsonQuote(ev);
    for (auto& f : fields) {
        // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict for
        // "," + std::string.
        out += ',';
        out += jsonQuote(f.key);
        out += ':';
        std::visit(ValueWriter{out}, f.value);
    }
    return out + "}";
}

}  // namespace ek
