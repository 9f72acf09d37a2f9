/*
 * Turns one line of script text into a checked ScriptCommand. parseScriptLine splits the line into
 * words, looks the first one up in a table, then reads the arguments that command takes, using a
 * cursor that moves along the words for points. Argument failures gather in one error string that
 * is tested once after the switch, so a case can simply break out. The words are views into the
 * caller's line, but text kept in the command is copied, so the result may outlive the line.
 */
#include "platform/headless/ScriptCommand.h"

#include "engine/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace emberkin::platform {

namespace {

using Op = ScriptCommand::Op;

// The keys view string literals, which live as long as the program. Lookups respect case, so "Tap"
// is an unknown command.
const std::map<std::string_view, Op>& commands() {
    static const std::map<std::string_view, Op> m = {{"frames", Op::Frames},
                                                     {"wait", Op::Wait},
                                                     {"down", Op::Down},
                                                     {"move", Op::Move},
                                                     {"up", Op::Up},
                                                     {"tap", Op::Tap},
                                                     {"drag", Op::Drag},
                                                     {"key", Op::Key},
                                                     {"background", Op::Background},
                                                     {"foreground", Op::Foreground},
                                                     {"devicelost", Op::DeviceLost},
                                                     {"shot", Op::Shot},
                                                     {"tree", Op::Tree},
                                                     {"quit", Op::Quit}};
    return m;
}

// A carriage return counts as space, so lines ending in CR LF parse like the others. '#' is tested
// only where a word would start: "tap Egg#2 # go" gives "tap" and "Egg#2".
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
    };
    while (i < line.size()) {
        while (i < line.size() && space(line[i])) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::size_t start = i;
        while (i < line.size() && !space(line[i])) ++i;
        out.push_back(line.substr(start, i - start));
    }
    return out;
}

std::optional<double> number(std::string_view w) {
    return ek::parseReal(w);
}

// from_chars takes no leading plus and stops at the first character that doesn't fit, so the end
// check refuses "12x" and "3.0". An empty word or a value beyond 64 bits gives nullopt too.
std::optional<std::int64_t> integer(std::string_view w) {
    std::int64_t v = 0;
    const char* end = w.data() + w.size();
    auto [p, ec] = std::from_chars(w.data(), end, v);
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}

// The first character alone decides between coordinates and a name, so a reference can't begin
// with a digit, sign or dot: "2egg" is taken for an X.
bool looksNumeric(std::string_view w) {
    if (w.empty()) return false;
    char c = w[0];
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

std::string quote(std::string_view w) {
    return quoteForMessage(w);
}

struct Parser {
    std::vector<std::string_view> w;
    // The next unread word, starting at 1 because word 0 is the command. Reading a point moves it
    // on by two words for coordinates or one for a reference, and only on success.
    std::size_t at = 1;
    std::string error;

    // Only the first message is kept, so a later failure can't hide the original cause. The
    // constant false lets callers report and return in one statement.
    bool fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
    // A point: two numbers, or one object reference.
    bool point(ScriptPoint& out) {
        if (at >= w.size())
            return fail("\"" + std::string(w[0]) + "\" needs a point (X Y or NAME)");
        std::string_view first = w[at];
        if (looksNumeric(first)) {
            if (at + 1 >= w.size()) return fail("the point " + quote(first) + " has no Y");
            auto x = number(first), y = number(w[at + 1]);
            if (!x) return fail(quote(first) + " is not a number");
            if (!y) return fail(quote(w[at + 1]) + " is not a number");
            // Points are floats: a larger value would turn into infinity.
            if (std::fabs(*x) > std::numeric_limits<float>::max())
                return fail(quote(first) + " is out of range for a coordinate");
            if (std::fabs(*y) > std::numeric_limits<float>::max())
                return fail(quote(w[at + 1]) + " is out of range for a coordinate");
            out.x = float(*x);
            out.y = float(*y);
            at += 2;
            return true;
        }
        out.isReference = true;
        // The last '#' splits the word: "Egg_*#2" gives the pattern "Egg_*" and index 2. Without a
        // '#' the index stays 0. The upper limit below also makes the conversion to int lossless.
        std::size_t hash = first.rfind('#');
        std::string_view name = first, index;
        if (hash != std::string_view::npos) {
            name = first.substr(0, hash);
            index = first.substr(hash + 1);
            auto k = integer(index);
            if (!k || *k < 0 || *k > 1'000'000)
                return fail(quote(first) + ": the index after '#' must be a whole number from 0");
            out.index = int(*k);
        }
        if (name.empty()) return fail(quote(first) + ": the object reference has no name");
        out.pattern = std::string(name);
        ++at;
        return true;
    }
};

}  // namespace

// The byte at the cut is the first one dropped. If a two-byte character fills bytes 59 and 60,
// byte 60 is a continuation byte, so the cut moves back to 59 and the whole character goes.
std::string quoteForMessage(std::string_view word) {
    constexpr std::size_t kShown = 60;
    if (word.size() <= kShown) return "\"" + std::string(word) + "\"";
    // Cut at a character boundary of UTF-8.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + std::string(word.substr(0, cut)) + "...\" (" + std::to_string(word.size()) +
           " characters)";
}

// Index 0 is left out, so "Egg#0" and "Egg" both give "Egg".
std::string ScriptPoint::text() const {
    if (!isReference) return std::to_string(x) + " " + std::to_string(y);
    return index ? pattern + "#" + std::to_string(index) : pattern;
}

std::optional<ScriptCommand> parseScriptLine(std::string_view line, int lineNumber,
                                             std::string* error) {
    Parser p{words(line)};
    ScriptCommand cmd;
    auto bad = [&](const std::string& message) -> std::optional<ScriptCommand> {
        if (error) *error = "line " + std::to_string(lineNumber) + ": " + message;
        return std::nullopt;
    };
    // A command with op None is a success with nothing to run; nullopt is kept for bad lines.
    if (p.w.empty()) return cmd;
    auto it = commands().find(p.w[0]);
    if (it == commands().end()) return bad("unknown command " + quote(p.w[0]));
    cmd.op = it->second;
    const std::string name = quote(p.w[0]);
    const std::size_t args = p.w.size() - 1;
    // Leaves its message in the parser, where the check after the switch finds it. Cases that read
    // p.w[1] must call this first, since the word may not exist.
    auto count = [&](std::size_t n) -> bool {
        if (args == n) return true;
        p.fail(name + " takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments") +
               ", got " + std::to_string(args));
        return false;
    };
    switch (cmd.op) {
        case Op::Frames: {
            if (!count(1)) break;
            auto n = integer(p.w[1]);
            if (!n)
                p.fail(quote(p.w[1]) + " is not a whole number");
            else if (*n < 0 || *n > ScriptCommand::kMaxFrames)
                p.fail("frames must be 0 to " + std::to_string(ScriptCommand::kMaxFrames));
            else
                cmd.frames = *n;
            break;
        }
        case Op::Wait: {
            if (!count(1)) break;
            auto ms = number(p.w[1]);
            if (!ms)
                p.fail(quote(p.w[1]) + " is not a number");
            else if (*ms < 0 || *ms > ScriptCommand::kMaxWaitMs)
                p.fail("wait must be 0 to 1000000000 ms");
            else
                cmd.ms = *ms;
            break;
        }
        // Words left after the point are an error: "tap 10 20 30" stops with the cursor at 3 of 4
        // words and reports 3 arguments.
        case Op::Down:
        case Op::Move:
        case Op::Up:
        case Op::Tap:
            if (p.point(cmd.from) && p.at != p.w.size())
                p.fail(name + " takes one point (X Y or NAME), got " + std::to_string(args) +
                       " arguments");
            break;
        // The points may mix forms, so the cursor, not a fixed count, shows where the frame count
        // would be. In "drag Egg 10 20 5" the points end at word 4, which gives 5 frames; without
        // that word the default of 10 stays.
        case Op::Drag:
            if (!p.point(cmd.from) || !p.point(cmd.to)) break;
            if (p.at < p.w.size()) {
                auto n = integer(p.w[p.at]);
                if (!n) {
                    p.fail(quote(p.w[p.at]) + " is not a whole number of frames");
                    break;
                }
                // Checked while still 64 bits wide, so the narrowing to int below can't change the
                // value.
                if (*n < 1 || *n > ScriptCommand::kMaxDragFrames) {
                    p.fail("drag frames must be 1 to " +
                           std::to_string(ScriptCommand::kMaxDragFrames));
                    break;
                }
                cmd.dragFrames = int(*n);
                ++p.at;
            }
            if (p.at != p.w.size())
                p.fail(name + " takes two points and an optional frame count, got " +
                       std::to_string(args) + " arguments");
            break;
        case Op::Shot: {
            if (!count(1)) break;
            std::string_view f = p.w[1];
            auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
            // More than four characters means that something must stand before the extension:
            // "a.PNG" passes, ".png" doesn't.
            bool png = f.size() > 4 && lower(f[f.size() - 1]) == 'g' &&
                       lower(f[f.size() - 2]) == 'n' && lower(f[f.size() - 3]) == 'p' &&
                       f[f.size() - 4] == '.';
            if (!png)
                p.fail("the screenshot file " + quote(f) + " must end in .png");
            else
                cmd.file = std::string(f);
            break;
        }
        case Op::Key:
        case Op::Background:
        case Op::Foreground:
        case Op::DeviceLost:
        case Op::Tree:
        case Op::Quit:
            // The result can be ignored because a wrong count has already set the parser's error.
            count(0);
            break;
        case Op::None:
            break;
    }
    if (!p.error.empty()) return bad(p.error);
    return cmd;
}

}  // namespace emberkin::platform
