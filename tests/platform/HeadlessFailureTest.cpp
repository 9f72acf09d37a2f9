// The real program, headless, where its output or input fails: every failure
// ends the run with a non-zero exit code and a message naming its cause.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

// POSIX has the program declare this itself. The child gets this environment unchanged from run(),
// and the display test passes a filtered copy.
extern char** environ;

namespace emberkin::platform {
namespace {

namespace fs = std::filesystem;

// Where the game's standard output goes.
enum class Output { DevNull, DevFull, Closed, PipeWithoutReader };

// How one finished run ended. At most one of exitCode and signal is set by the wait status. If the
// program could not be started at all, the defaults stay: -1, 0 and no text.
struct Outcome {
    int exitCode = -1;  // -1 when it did not exit by itself
    int signal = 0;
    std::string errors;
};

class HeadlessFailureTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side in separate folders. The
        // folder is removed first because an earlier process with the same id may have died before
        // its TearDown.
        dir_ =
            fs::temp_directory_path() / ("emberkin-headless-failure-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // a program is started on it. Folders in `name` must exist already, since a stream does
        // not create them.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }
    std::string read(const fs::path& p) {
        // A file that does not open reads as an empty string, so a comparison with expected text
        // then fails instead of throwing.
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The program with `options` after "--headless --media" (the build's
    // media, unless the options name others).
    Outcome run(std::vector<std::string> options, Output output = Output::DevNull) {
        std::vector<std::string> args = {"--headless", "--media", EMBERKIN_TEST_MEDIA_DIR};
        args.insert(args.end(), options.begin(), options.end());
        return start(args, output, environ);
    }

    // Runs the program to its end and reports how it went. `args` is taken by value because argv
    // needs writable characters, and the pointers stay good only while the vector is left
    // unchanged, so the program's path goes in before they are gathered.
    Outcome start(std::vector<std::string> args, Output output, char** envp) {
        args.insert(args.begin(), EMBERKIN_TEST_BINARY);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // Errors go to a file rather than a pipe: the program can write any amount without
        // blocking while this process only waits for it. O_TRUNC empties the file for each run, so
        // messages of an earlier case cannot satisfy a later one.
        const fs::path errors = dir_ / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // These actions are carried out in the child, in the order they are added. Standard input
        // is at its end from the start, so nothing can wait for typing.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Stays -1 unless a pipe is made, which tells the clean-up below whether there is an end
        // to close.
        int pipeFds[2] = {-1, -1};
        switch (output) {
            case Output::DevNull:
                posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
                break;
            case Output::DevFull:
                posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
                break;
            case Output::Closed:
                // A write to descriptor 1 then fails with EBADF, the "Bad file descriptor" that
                // the trace test looks for.
                posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
                break;
            case Output::PipeWithoutReader:
                // The reader is gone before the game writes a byte.
                EXPECT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
                ::close(pipeFds[0]);
                // The copy made by dup2 does not inherit close-on-exec, so the program keeps its
                // standard output while the pipe's original descriptors vanish at exec. No read
                // end is left in either process, so a write gives EPIPE.
                posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
                break;
        }
        pid_t pid = -1;
        // The path is used as it stands, without a search of PATH. The call returns its error
        // number instead of setting errno.
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp);
        posix_spawn_file_actions_destroy(&actions);
        // This process has no use for the write end once the child holds its own copy; leaving it
        // open would leak one descriptor per run.
        if (pipeFds[1] >= 0) ::close(pipeFds[1]);
        Outcome out;
        // The untouched Outcome has exit code -1, which equals none of the codes the tests expect,
        // so a failed start shows up as a failed test.
        if (rc != 0) return out;
        int status = 0;
        // A signal delivered to the test process can interrupt the wait with EINTR before the
        // child has ended, so the wait is repeated.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status)) out.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) out.signal = WTERMSIG(status);
        // Read only after the child has ended, when all that it wrote is in the file.
        out.errors = read(errors);
        return out;
    }

    fs::path dir_;
};

TEST_F(HeadlessFailureTest, ATraceThatCannotBeWrittenEndsTheRunWithItsCause) {
    // The display tree makes the trace far longer than any output buffer.
    std::string text;
    // Forty rounds of one frame and one tree dump.
    for (int i = 0; i < 40; ++i) text += "frames 1\ntree\n";
    const fs::path script = write("script.txt", text);
    struct Case {
        Output output;
        const char* cause;
    };
    // The causes are the system's texts for ENOSPC, EBADF and EPIPE, so each case proves that the
    // real error reaches the message and not a general one.
    for (const Case& c : {Case{Output::DevFull, "No space left on device"},
                          Case{Output::Closed, "Bad file descriptor"},
                          Case{Output::PipeWithoutReader, "Broken pipe"}}) {
        SCOPED_TRACE(c.cause);
        const Outcome o = run({"--demo", "--script", script.string(), "--trace", "-"}, c.output);
        // By default a write to a pipe without a reader raises SIGPIPE and kills the writer
        // silently. Signal 0 shows that the program lived on to report the error itself.
        EXPECT_EQ(o.signal, 0) << "killed by signal " << o.signal;
        EXPECT_EQ(o.exitCode, 3);
        EXPECT_NE(
            o.errors.find("cannot write the trace to standard output: " + std::string(c.cause)),
            std::string::npos)
            << o.errors;
    }
    // The same script into a file that takes it all succeeds.
    const Outcome ok = run({"--demo", "--script", script.string(), "--trace", "-"});
    // The arguments are those of the failing runs and only the output differs, so the code 3 above
    // comes from the output and not from the script.
    EXPECT_EQ(ok.exitCode, 0) << ok.errors;
}

TEST_F(HeadlessFailureTest, AScreenshotThatCannotBeWrittenWholeIsABadLine) {
    // The link gives the device a name ending in .png, which the shot command demands. Opening it
    // works and writing to it fails with ENOSPC, so this exercises the write and not the open.
    fs::create_symlink("/dev/full", dir_ / "full.png");
    const fs::path script =
        write("script.txt", "frames 1\nshot " + (dir_ / "full.png").string() + "\nframes 1\n");
    const Outcome o = run({"--demo", "--script", script.string()});
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.errors.find("line 2: cannot write the screenshot \"" +
                            (dir_ / "full.png").string() + "\": No space left on device"),
              std::string::npos)
        << o.errors;
}

TEST_F(HeadlessFailureTest, AScriptThatCannotBeReadIsNotAnEmptyScript) {
    struct Case {
        std::string script;
        const char* message;
    };
    for (const Case& c : {Case{dir_.string(), "\": it is a folder"},
                          // Readable to open, not to read.
                          Case{"/proc/self/mem", "\" after line 0: Input/output error"},
                          Case{(dir_ / "missing.txt").string(), "\": No such file or directory"}}) {
        SCOPED_TRACE(c.script);
        const Outcome o = run({"--demo", "--script", c.script});
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_NE(o.errors.find("cannot read the script \"" + c.script + c.message),
                  std::string::npos)
            << o.errors;
    }
}

TEST_F(HeadlessFailureTest, TheTraceMayNotBeTheScriptByAnyName) {
    const std::string text = "frames 1\ntree\n";
    const fs::path script = write("script.txt", text);
    fs::create_symlink(script, dir_ / "symlink.txt");
    // A hard link is a full name of its own that resolves to no other path. Comparing paths, even
    // with links resolved, would miss it; only the identity of the file itself tells.
    fs::create_hard_link(script, dir_ / "hardlink.txt");
    for (const fs::path& trace :
         {script, dir_ / "." / "script.txt", dir_ / "symlink.txt", dir_ / "hardlink.txt"}) {
        SCOPED_TRACE(trace);
        const Outcome o = run({"--demo", "--script", script.string(), "--trace", trace.string()});
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_NE(o.errors.find("--script and --trace name the same file"), std::string::npos)
            << o.errors;
        // Opening the trace for writing would empty the script, so the names have to be compared
        // before that. Unchanged text proves the order.
        EXPECT_EQ(read(script), text);
    }
}

TEST_F(HeadlessFailureTest, AMissingOrBrokenLibraryDescriptionStopsTheGameWithItsCause) {
    const fs::path script = write("script.txt", "frames 30\ntap 640 360\nframes 30\n");
    struct Case {
        const char* library;  // nullptr: no file at all
        const char* cause;
    };
    // For broken XML only the file's name is expected, whatever the parser says about the fault;
    // the absent file must also give its reason.
    for (const Case& c : {Case{nullptr, "\"media/Library.xml\": no such file"},
                          Case{"<data><image name=", "media/Library.xml"},
                          Case{"not xml at all", "media/Library.xml"}}) {
        SCOPED_TRACE(c.cause);
        const fs::path media = dir_ / "media";
        // Starts each case from an empty folder, which has to exist before write() can put
        // Library.xml into it.
        fs::remove_all(media);
        fs::create_directories(media);
        if (c.library) write("media/Library.xml", c.library);
        // This --media comes after the one that run() puts first, and the later one counts.
        const Outcome o = run({"--media", media.string(), "--script", script.string()});
        EXPECT_EQ(o.exitCode, 4);
        EXPECT_NE(o.errors.find("cannot start: the library description "), std::string::npos)
            << o.errors;
        EXPECT_NE(o.errors.find(c.cause), std::string::npos) << o.errors;
    }
}

#if defined(EMBERKIN_STRICT_ASSETS)
// A test build stops at broken media with a message naming the file and an
// exit code, not a crash.
TEST_F(HeadlessFailureTest, StrictBuildsStopAtBrokenMediaNamingTheFile) {
    // The cases damage this copy, so the build's own media stays whole for other tests.
    const fs::path media = dir_ / "media";
    fs::copy(EMBERKIN_TEST_MEDIA_DIR, media, fs::copy_options::recursive);
    // The broken file has to be met within this wait, or the run would end without the expected
    // code.
    const fs::path script = write("script.txt", "wait 3000\n");
    struct Case {
        const char* what;
        // Must return void, because ASSERT_EQ inside a lambda returns from the lambda. It leaves
        // only the lambda, so the test still goes on to run the program.
        std::function<void()> breakIt;
        std::string message;
    };
    const fs::path textures = media / "textures";
    // Kept in memory so that each case can start from whole files again.
    const std::string buttons = read(textures / "ButtonAtlas.xml");
    const std::string welcome = read(textures / "WelcomeAtlas.png");
    const Case cases[] = {
        {"a frame missing from its atlas",
         [&] {
             // `[^>]*` stops at the tag's own end, so each SubTexture whose name begins with
             // Button_Sound is dropped and its neighbours stay. The atlas is still read as a file
             // but lacks those frames.
             std::ofstream(textures / "ButtonAtlas.xml", std::ios::trunc) << std::regex_replace(
                 buttons, std::regex("<SubTexture name=\"Button_Sound[^>]*>"), "");
         },
         "in media/textures/ButtonAtlas.xml"},
        {"a FIFO in place of a picture",
         [&] {
             // Opening a FIFO to read blocks until a writer comes, so the file's kind has to be
             // checked without such an open, or the run would hang here.
             fs::remove(textures / "WelcomeAtlas.png");
             ASSERT_EQ(::mkfifo((textures / "WelcomeAtlas.png").c_str(), 0644), 0);
         },
         "\"media/textures/WelcomeAtlas.png\" is not a regular file"},
        {"a link out of the media folder",
         [&] {
             fs::remove(textures / "WelcomeAtlas.png");
             // The target is a good picture, so only its place outside the folder can be the
             // reason for the refusal.
             std::ofstream(dir_ / "outside.png", std::ios::binary) << welcome;
             fs::create_symlink(dir_ / "outside.png", textures / "WelcomeAtlas.png");
         },
         "\"media/textures/WelcomeAtlas.png\": leads out of the media folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(textures / "ButtonAtlas.xml", std::ios::trunc) << buttons;
        // The picture is removed before it is written again: opening a FIFO left by an earlier
        // case would block, and writing through a left link would change the file outside and keep
        // the link.
        fs::remove(textures / "WelcomeAtlas.png");
        std::ofstream(textures / "WelcomeAtlas.png", std::ios::binary) << welcome;
        c.breakIt();
        const Outcome o = run({"--media", media.string(), "--script", script.string()});
        EXPECT_EQ(o.signal, 0) << "killed by signal " << o.signal;
        EXPECT_EQ(o.exitCode, 4);
        EXPECT_NE(o.errors.find("missing or broken media: "), std::string::npos) << o.errors;
        EXPECT_NE(o.errors.find(c.message), std::string::npos) << o.errors;
    }
}
#endif

TEST_F(HeadlessFailureTest, AWindowWithoutADisplayFailsAtOnceAndPointsAtTheHeadlessDriver) {
    std::vector<std::string> env;
    // environ ends with a null pointer. The "=" in each prefix limits the match to exactly that
    // variable. SDL_VIDEODRIVER goes too, as it could pick a driver that needs no display.
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        if (!v.starts_with("DISPLAY=") && !v.starts_with("WAYLAND_DISPLAY=") &&
            !v.starts_with("SDL_VIDEODRIVER="))
            env.emplace_back(v);
    }
    std::vector<char*> envp;
    // The pointers lead into the strings of `env`, so they are taken only once it has stopped
    // growing; growth would move the strings.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Calls start() directly because run() would add --headless. The store lies in the test's
    // folder, so the run leaves nothing behind after TearDown.
    const Outcome o = start({"--media", EMBERKIN_TEST_MEDIA_DIR, "--store", dir_.string()},
                            Output::DevNull, envp.data());
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.errors.find("no display"), std::string::npos) << o.errors;
    EXPECT_NE(o.errors.find("--headless"), std::string::npos) << o.errors;
}

}  // namespace
}  // namespace emberkin::platform
