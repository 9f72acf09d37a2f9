#include "platform/headless/HeadlessDriver.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/StartFailure.h"
#include "engine/Trace.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/ObjectFinder.h"
#include "platform/headless/ScriptCommand.h"
#include "platform/headless/TreeDump.h"
#include "platform/shell/FileStoreProvider.h"

namespace emberkin::platform {

namespace {

using Op = ScriptCommand::Op;

// For the kill and race tests: EMBERKIN_TEST_SAVE_REPORT_FD=N makes every
// flush of the store write "FLUSH STEP" lines to descriptor N (flushes counted
// from 1, steps numbered as FileStoreProvider::WriteStep, 6 once a flush has
// succeeded), every open of the store "K open" (opens counted from 1) and an
// open that finds the store locked by another process "K busy".
// EMBERKIN_TEST_SAVE_STOP="FLUSH STEP" then holds the game at that point,
// after its line, until the reader closes the descriptor, and ends it there,
// so that the test can kill the game at a moment it knows;
// EMBERKIN_TEST_SAVE_HOLD=LINE holds it after that line until the file
// EMBERKIN_TEST_SAVE_GO exists, and lets it go on.
void attachSaveReporter(platform::FileStoreProvider& provider) {
    const char* fdText = std::getenv("EMBERKIN_TEST_SAVE_REPORT_FD");
    if (!fdText || !*fdText) return;
    const int fd = std::atoi(fdText);
    int stopFlush = -1, stopStep = -1;
    if (const char* stop = std::getenv("EMBERKIN_TEST_SAVE_STOP"))
        std::sscanf(stop, "%d %d", &stopFlush, &stopStep);
    const char* holdText = std::getenv("EMBERKIN_TEST_SAVE_HOLD");
    const char* goText = std::getenv("EMBERKIN_TEST_SAVE_GO");
    const std::string hold = holdText && goText ? holdText : "";
    const std::string go = goText ? goText : "";
    auto say = [fd, hold, go](const std::string& line) {
        const std::string text = line + "\n";
        if (::write(fd, text.data(), text.size()) != ssize_t(text.size())) return false;
        if (line == hold) {
            std::error_code ec;
            while (!std::filesystem::exists(go, ec)) ::usleep(2000);
        }
        return true;
    };
    auto flushes = std::make_shared<int>(0);
    auto opens = std::make_shared<int>(0);
    provider.opening = [=] { say(std::to_string(++*opens) + " open"); };
    provider.lockBusy = [=] { say(std::to_string(*opens) + " busy"); };
    provider.reached = [=](std::optional<platform::FileStoreProvider::WriteStep> step) {
        const int n = step ? static_cast<int>(*step) : 6;
        if (n == 0) ++*flushes;
        if (!say(std::to_string(*flushes) + " " + std::to_string(n))) return;
        if (*flushes != stopFlush || n != stopStep) return;
        pollfd p{fd, 0, 0};
        while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
        }
        ::_exit(3);
    };
}

class Driver {
  public:
    Driver(HeadlessPlatform& platform, std::ostream& errors)
        : platform_(platform), rt_(platform.runtime()), errors_(errors) {}

    // kHeadlessOk to go on (or at the end), otherwise the exit code.
    int execute(const ScriptCommand& cmd, int line) {
        switch (cmd.op) {
            case Op::None:
                break;
            case Op::Frames:
                for (std::int64_t i = 0; i < cmd.frames && !stopped(); ++i) platform_.step();
                break;
            case Op::Wait: {
                double until = rt_.nowMs() + cmd.ms;
                // A frame's time is n * 1000 / 60 exactly; allow for rounding.
                while (rt_.nowMs() + 1e-6 < until && !stopped()) platform_.step();
                break;
            }
            case Op::Down:
            case Op::Move:
            case Op::Up: {
                ek::Point p;
                if (!resolve(cmd.from, line, p)) return kHeadlessBadScript;
                auto phase = cmd.op == Op::Down   ? ek::TouchPhase::Began
                             : cmd.op == Op::Move ? ek::TouchPhase::Moved
                                                  : ek::TouchPhase::Ended;
                touch(phase, p);
                break;
            }
            case Op::Tap: {
                ek::Point p;
                if (!resolve(cmd.from, line, p)) return kHeadlessBadScript;
                touch(ek::TouchPhase::Began, p);
                touch(ek::TouchPhase::Ended, p);
                break;
            }
            case Op::Drag: {
                ek::Point a, b;
                if (!resolve(cmd.from, line, a) || !resolve(cmd.to, line, b))
                    return kHeadlessBadScript;
                touch(ek::TouchPhase::Began, a);
                for (int i = 1; i <= cmd.dragFrames; ++i) {
                    float t = float(i) / float(cmd.dragFrames);
                    touch(ek::TouchPhase::Moved, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
                }
                touch(ek::TouchPhase::Ended, b);
                break;
            }
            case Op::Key:
                rt_.queueKey(int(SDLK_AC_BACK));
                platform_.step();
                break;
            case Op::Background:
                rt_.setActive(false);
                break;
            case Op::Foreground:
                rt_.setActive(true);
                break;
            case Op::DeviceLost:
                if (auto* gfx = platform_.graphics()) gfx->loseDevice();
                break;
            case Op::Shot: {
                std::string err;
                if (!platform_.shot(cmd.file, &err)) {
                    errors_ << "emberkin: line " << line << ": " << err << "\n";
                    return kHeadlessBadScript;
                }
                break;
            }
            case Op::Tree:
                rt_.trace().emit("tree", {{"tree", ek::RawJson{treeToJson(rt_.stage())}}});
                break;
            case Op::Quit:
                quit_ = true;
                break;
        }
        return kHeadlessOk;
    }

    bool stopped() const {
        return quit_ || platform_.system().exitRequested() || !ek::startFailure().empty();
    }

  private:
    void touch(ek::TouchPhase phase, ek::Point p) {
        rt_.queueTouch(phase, p.x, p.y);
        platform_.step();
    }

    bool resolve(const ScriptPoint& point, int line, ek::Point& out) {
        if (!point.isReference) {
            out = {point.x, point.y};
            return true;
        }
        auto found = findObjects(rt_.stage(), point.pattern);
        if (found.empty()) {
            errors_ << "emberkin: line " << line << ": no shown object matches "
                    << quoteForMessage(point.pattern) << "\n";
            return false;
        }
        if (std::size_t(point.index) >= found.size()) {
            errors_ << "emberkin: line " << line << ": " << quoteForMessage(point.text())
                    << ": only " << found.size() << " shown object"
                    << (found.size() == 1 ? "" : "s") << " match " << quoteForMessage(point.pattern)
                    << "\n";
            return false;
        }
        out = stageCentre(*found[std::size_t(point.index)]);
        return true;
    }

    HeadlessPlatform& platform_;
    ek::Runtime& rt_;
    std::ostream& errors_;
    bool quit_ = false;
};

}  // namespace

namespace {

// Frames until the director shows the welcome screen with its textures in
// place, then one drawing of it. Ten seconds of virtual time is far beyond any
// start-up; past it the media are broken.
int runUntilWelcomeDrawn(HeadlessPlatform& platform, const std::shared_ptr<ek::DisplayObject>& root,
                         const std::function<bool(const ek::DisplayObject&)>& shown,
                         std::ostream& errors) {
    for (int frame = 0; root && shown && frame < 600; ++frame) {
        platform.step();
        if (!ek::startFailure().empty()) return kHeadlessBrokenMedia;
        if (shown(*root)) {
            platform.draw();
            return kHeadlessOk;
        }
    }
    errors << "emberkin: the welcome screen did not come up\n";
    return kHeadlessSetupFailed;
}

}  // namespace

int runHeadless(const HeadlessOptions& options, std::istream& script, std::ostream& trace) {
    std::ostream& errors = options.errors ? *options.errors : std::cerr;
    std::unique_ptr<ek::StoreProvider> stores;
    if (options.storeFolder) {
        auto files = std::make_unique<platform::FileStoreProvider>(*options.storeFolder);
        attachSaveReporter(*files);
        stores = std::move(files);
    } else
        stores = std::make_unique<ek::MemoryStoreProvider>();

    int code = kHeadlessOk;
    {
        ek::Runtime runtime(nullptr, options.seed);
        // The cause of the first failed write, taken before anything else can
        // change errno.
        int traceError = 0;
        runtime.trace().setSink([&](const std::string& ev, const std::vector<ek::TraceField>& f) {
            errno = 0;
            trace << ek::traceLine(std::int64_t(std::floor(runtime.nowMs())), runtime.frameCount(),
                                   ev, f)
                  << '\n';
            if (!trace && traceError == 0) traceError = errno ? errno : EIO;
        });
        // The game's shared state lives in this runtime's context, so a run in
        // a process that already ran one (tests) starts as a fresh one does.
        HeadlessPlatform platform(runtime, options.mediaFolder, stores.get(),
                                  options.decodeThreads.value_or(ek::WorkerPool::defaultThreads()));
        if (!platform.ok()) {
            errors << "emberkin: " << platform.error() << "\n";
            return kHeadlessSetupFailed;
        }
        platform.install();
        auto root = options.createRoot ? options.createRoot() : nullptr;
        if (root) runtime.stage().addChild(root);

        Driver driver(platform, errors);
        std::string text;
        int line = 0;
        if (options.exitAfterWelcome) {
            code = runUntilWelcomeDrawn(platform, root, options.firstScreenShown, errors);
            // The moment of the first drawn welcome frame, for whoever times
            // the start-up from outside: written out at once.
            if (code == kHeadlessOk) {
                runtime.trace().emit("welcome", {{"drawn", true}});
                trace.flush();
            }
            script.setstate(std::ios::eofbit);
        }
        auto traceBroken = [&] {
            if (trace) return false;
            const int cause = traceError ? traceError : errno ? errno : EIO;
            errors << "emberkin: cannot write the trace to " << options.traceName << ": "
                   << std::strerror(cause) << "\n";
            return true;
        };
        std::vector<char> buffer(kMaxScriptLineBytes + 1);
        while (code == kHeadlessOk && !driver.stopped()) {
            errno = 0;
            // A line may fill the buffer but not outgrow it: an endless line
            // (a stream of NULs, /dev/zero) is a bad script, not a way to run
            // out of memory.
            script.getline(buffer.data(), std::streamsize(buffer.size()));
            const std::streamsize got = script.gcount();
            if (script.fail() && !script.bad() && !script.eof() &&
                got == std::streamsize(kMaxScriptLineBytes)) {
                errors << "emberkin: line " << line + 1 << " of " << options.scriptName
                       << " is longer than " << kMaxScriptLineBytes << " bytes\n";
                code = kHeadlessBadScript;
                break;
            }
            if (script.bad() || (&script == &std::cin && std::ferror(stdin))) {
                // A read error must not pass for the end of the script.
                const int cause = errno;
                errors << "emberkin: cannot read " << options.scriptName << " after line " << line
                       << ": " << std::strerror(cause ? cause : EIO) << "\n";
                code = kHeadlessBadScript;
                break;
            }
            if (got == 0 && script.fail()) break;  // the end of the script
            // The line break counts in gcount(); a last line may lack one.
            text.assign(buffer.data(), std::size_t(script.eof() ? got : got - 1));
            ++line;
            std::string err;
            auto cmd = parseScriptLine(text, line, &err);
            if (!cmd) {
                errors << "emberkin: " << err << "\n";
                code = kHeadlessBadScript;
                break;
            }
            code = driver.execute(*cmd, line);
            errno = 0;
            if (options.flushEachCommand) trace.flush();
            if (code == kHeadlessOk && traceBroken()) code = kHeadlessOutputFailed;
        }
        // The game could not start (its message is on standard error already).
        if (code == kHeadlessOk && !ek::startFailure().empty()) code = ek::kBrokenMediaExitCode;
        if (code == kHeadlessOk && ek::failedSaves() > 0) code = kHeadlessSaveFailed;
        errno = 0;
        trace.flush();
        if (code == kHeadlessOk && traceBroken()) code = kHeadlessOutputFailed;
        // The game's objects go while the services still exist: their removal
        // handling may stop music or timers.
        root.reset();
        runtime.stage().removeChildren();
        runtime.context().clear();
        platform.uninstall();
        runtime.trace().setSink(nullptr);
    }
    return code;
}

}  // namespace emberkin::platform
