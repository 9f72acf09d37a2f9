#pragma once
// The headless driver's script language, one command a line; a '#' at the
// start of a word begins a comment (inside a word it separates an object
// reference's index, as in "Egg_*#2").
//
//   frames N | wait MS
//   down P | move P | up P | tap P | drag P P [FRAMES]
//       where a point P is "X Y" in design space or an object reference
//       NAME or NAME#K ('*' matches any run of characters)
//   key | background | foreground | shot FILE.png | tree | quit
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace emberkin::platform {

struct ScriptPoint {
    bool isReference = false;
    float x = 0, y = 0;
    std::string pattern;       // a reference's name pattern
    int index = 0;             // a reference's K
    std::string text() const;  // as written, for messages
};

struct ScriptCommand {
    enum class Op {
        None,
        Frames,
        Wait,
        Down,
        Move,
        Up,
        Tap,
        Drag,
        Key,
        Background,
        Foreground,
        DeviceLost,
        Shot,
        Tree,
        Quit
    };
    static constexpr std::int64_t kMaxFrames = 10'000'000;
    static constexpr double kMaxWaitMs = 1e9;
    static constexpr int kMaxDragFrames = 100'000;

    Op op = Op::None;  // None: a blank or comment line
    std::int64_t frames = 0;
    double ms = 0;
    ScriptPoint from, to;
    int dragFrames = 10;
    std::string file;
};

// A word of a script in double quotes for a message; a long one is cut, so
// that one bad line cannot flood the output.
std::string quoteForMessage(std::string_view word);

// Parses one line. A bad line gives nullopt and "line N: what is wrong" in
// `error`.
std::optional<ScriptCommand> parseScriptLine(std::string_view line, int lineNumber,
                                             std::string* error);

}  // namespace emberkin::platform
