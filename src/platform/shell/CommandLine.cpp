/*
 * Turns the argument list into a CommandLine, or into nullopt with a message for the user. One
 * pass from left to right splits "--name=value" and checks each value as it is met; only then are
 * the options checked against each other, so their order does not matter for those rules. The
 * usage text is kept by hand and has to follow the options the parser knows.
 */
#include "platform/shell/CommandLine.h"

#include <charconv>

namespace emberkin::platform {

std::optional<CommandLine> parseCommandLine(std::span<const std::string> args, std::string* error) {
    CommandLine cl;
    // Lets each check store its message and leave in one statement. The caller may pass a null
    // error when it does not want the text.
    auto fail = [&](std::string message) -> std::optional<CommandLine> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i], value;
        bool inlineValue = false;
        if (arg.starts_with("--")) {
            // Only the first equals sign splits, so "--trace=a=b" gives the value "a=b". Arguments
            // without the two dashes are left whole.
            if (auto eq = arg.find('='); eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                inlineValue = true;
            }
        }
        // Refuses "--demo=1" instead of quietly dropping the value.
        auto flag = [&](bool& target) -> bool {
            if (inlineValue) return false;
            target = true;
            return true;
        };
        // Takes the part after the equals sign, or else the next argument, moving i past it so
        // that the loop does not read it as an option. That argument is taken whatever it looks
        // like: "--script --demo" names a script "--demo". An empty value is refused in both
        // forms.
        auto takeValue = [&]() -> bool {
            if (inlineValue) return !value.empty();
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return !value.empty();
        };
        if (arg == "--headless" || arg == "--fullscreen" || arg == "--version" || arg == "--help" ||
            arg == "-h" || arg == "--demo" || arg == "--exit-after-welcome") {
            // The last arm serves both --help and -h. A new flag has to be added to the condition
            // above and to this chain, or it would switch on the help.
            bool& target = arg == "--headless"             ? cl.headless
                           : arg == "--fullscreen"         ? cl.fullscreen
                           : arg == "--version"            ? cl.version
                           : arg == "--demo"               ? cl.demo
                           : arg == "--exit-after-welcome" ? cl.exitAfterWelcome
                                                           : cl.help;
            if (!flag(target)) return fail(arg + " takes no value");
        } else if (arg == "--script" || arg == "--trace" || arg == "--store" || arg == "--media" ||
                   arg == "--seed" || arg == "--decode-threads" || arg == "--frame-times" ||
                   arg == "--renderer") {
            if (!takeValue()) return fail(arg + " needs a value");
            // An option given twice keeps its last value.
            if (arg == "--script")
                cl.script = value;
            else if (arg == "--trace")
                cl.trace = value;
            else if (arg == "--store")
                cl.store = value;
            else if (arg == "--media")
                cl.media = value;
            else if (arg == "--frame-times")
                cl.frameTimes = value;
            else if (arg == "--renderer") {
                if (value != "software" && value != "gpu")
                    return fail("--renderer needs \"software\" or \"gpu\", not \"" + value + "\"");
                cl.renderer = value;
            } else if (arg == "--decode-threads") {
                int n = -1;
                // Parsing stops at the first character that is no digit, so "4x" leaves p short of
                // the end and is refused, as are a leading space or plus sign.
                auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
                if (ec != std::errc() || p != value.data() + value.size() || n < 0 ||
                    n > kMaxDecodeThreads)
                    return fail("--decode-threads needs a whole number from 0 to " +
                                std::to_string(kMaxDecodeThreads) + ", not \"" + value + "\"");
                cl.decodeThreads = n;
            } else {
                // Reached only by --seed, so a new option with a value needs its own branch before
                // this one. The type is unsigned, so "-1" is refused, and a number too large for
                // 64 bits fails through ec.
                std::uint64_t seed = 0;
                auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
                if (ec != std::errc() || p != value.data() + value.size())
                    return fail("--seed needs a whole number from 0, not \"" + value + "\"");
                cl.seed = seed;
            }
        } else {
            // Quotes the argument as it was typed, including any "=value" already split from arg.
            // Stray words without dashes end here too.
            return fail("unknown option \"" + args[i] + "\"");
        }
    }
    // The first broken rule is the one reported. Since --exit-after-welcome has already been tied
    // to --headless, the check after that only has to exclude a script and the demo.
    if (cl.script && !cl.headless) return fail("--script needs --headless");
    if (cl.exitAfterWelcome && !cl.headless) return fail("--exit-after-welcome needs --headless");
    if (cl.exitAfterWelcome && (cl.script || cl.demo))
        return fail("--exit-after-welcome runs no script and no demo");
    if (cl.fullscreen && cl.headless) return fail("--fullscreen and --headless do not go together");
    if (cl.frameTimes && cl.headless) return fail("--frame-times needs a window, not --headless");
    if (cl.renderer && cl.headless) return fail("--renderer needs a window, not --headless");
    return cl;
}

// The pieces are adjacent literals joined into one string, so each line needs its own line break
// at the end. Defaults named in it, such as the seed's, are plain text and do not change with the
// code.
std::string usageText() {
    return "usage: emberkin [options]\n"
           "  --fullscreen      fill the screen (F11 or Alt+Enter toggle it)\n"
           "  --headless        run without a window or sound on the virtual clock\n"
           "  --script FILE     headless commands, one a line ('-': standard input)\n"
           "  --trace FILE      write the trace as JSON Lines ('-': standard output)\n"
           "  --seed N          seed of the random source (default 1)\n"
           "  --store DIR       folder of the saved progress\n"
           "  --media DIR       folder of the media (Library.xml, textures/)\n"
           "  --frame-times FILE\n"
           "                    window: write each frame's end time and duration in ms\n"
           "  --renderer software|gpu\n"
           "                    window: SDL's software renderer, or an accelerated one (default:\n"
           "                    accelerated only on a graphics card)\n"
           "  --decode-threads N\n"
           "                    threads decoding pictures (0: none, all on the game thread)\n"
           "  --demo            show the platform's demo scene instead of the game\n"
           "  --exit-after-welcome\n"
           "                    headless: stop once the welcome screen is drawn (start-up timing)\n"
           "  --version         print the version\n"
           "  --help            print this text\n";
}

}  // namespace emberkin::platform
