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

// POSIX leaves it to the program to declare environ. run() hands it to the child unchanged, and
// the display test copies it with some variables left out.
extern char** environ;

namespace emberkin::platform {
namespace {

namespace fs = std::filesystem;

// Where the game's standard output goes.
enum class Output { DevNull, DevFull, Closed, PipeWithoutReader };

struct Outcome {
    // The tests tell the codes apart: 1 no display, 2 a bad script or options, 3 standard output
    // that cannot be written, 4 broken media, 5 a failed save. A program that could not be spawned
    // also keeps -1, so it passes for none of them.
    int exitCode = -1;  // -1 when it did not exit by itself
    int signal = 0;
    std::string errors;
};

// Gives each test an empty folder and a way to run the program in it. run() puts the usual options
// in front and calls start(), which wires the three standard streams, spawns, waits and reads the
// messages back from a file. A test that needs another standard input sets input_ before it runs.
class HeadlessFailureTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ =
            fs::temp_directory_path() / ("emberkin-headless-failure-" + std::to_string(::getpid()));
        // The name depends only on the process id, so an aborted earlier process with the same id
        // may have left files here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& text) {
        // The temporary stream is flushed and closed at the end of this statement, so the child
        // sees the whole text. A name with a folder in it needs that folder to exist already.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }
    // A file that cannot be opened reads as an empty string.
    std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The program with `options` after "--headless --media" (the build's
    // media, unless the options name others).
    Outcome run(std::vector<std::string> options, Output output = Output::DevNull) {
        std::vector<std::string> args = {"--headless", "--media", EMBERKIN_TEST_MEDIA_DIR};
        // The options come last, so a --media among them follows the default one. The tests with a
        // media folder of their own rely on the later one counting.
        args.insert(args.end(), options.begin(), options.end());
        return start(args, output, environ);
    }

    Outcome start(std::vector<std::string> args, Output output, char** envp) {
        // This must come before the pointers below are taken, because inserting moves the strings.
        args.insert(args.begin(), EMBERKIN_TEST_BINARY);
        std::vector<char*> argv;
        // posix_spawn wants writable pointers and a null at the end. They point into args, which
        // must stay untouched until the spawn is done.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // A file takes messages of any length while this process only waits. A pipe that nobody
        // reads could fill up and block the child.
        const fs::path errors = dir_ / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child carries out these actions in the order they are added. Closing descriptor 0
        // gives the program no standard input at all, which is different from an empty one such as
        // /dev/null.
        if (input_.empty())
            posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
        else
            posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input_.c_str(), O_RDONLY, 0);
        // O_TRUNC drops the messages of the run before, as many tests run the program several
        // times with the same file.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The -1 marks that there is no pipe to close after the spawn.
        int pipeFds[2] = {-1, -1};
        switch (output) {
            case Output::DevNull:
                posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
                break;
            case Output::DevFull:
                // Opening /dev/full succeeds and each write to it fails with ENOSPC, so the error
                // appears only once the program really writes.
                posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
                break;
            case Output::Closed:
                posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
                break;
            case Output::PipeWithoutReader:
                // The reader is gone before the game writes a byte.
                EXPECT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
                ::close(pipeFds[0]);
                // The duplicate does not inherit O_CLOEXEC, so it survives as the child's standard
                // output while the original descriptor closes at exec. A write to it raises
                // SIGPIPE, or fails with EPIPE if that signal is ignored.
                posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
                break;
        }
        pid_t pid = -1;
        // The result is an error number, not -1 with errno. argv[0] is used as a path, without a
        // search through PATH.
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp);
        posix_spawn_file_actions_destroy(&actions);
        // The child has its own copy by now; this one would stay open through the later runs.
        if (pipeFds[1] >= 0) ::close(pipeFds[1]);
        Outcome out;
        if (rc != 0) return out;
        int status = 0;
        // A signal to this process can interrupt the wait. Only EINTR is tried again, and any
        // other failure ends the loop.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // At most one of the two conditions holds, so a killed program keeps exitCode -1 and an
        // exited one keeps signal 0.
        if (WIFEXITED(status)) out.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) out.signal = WTERMSIG(status);
        out.errors = read(errors);
        return out;
    }

    fs::path dir_;
    // googletest makes a new fixture for each test, so a changed value does not reach the next
    // one.
    std::string input_ = "/dev/null";  // standard input; empty: closed
};

TEST_F(HeadlessFailureTest, ATraceThatCannotBeWrittenEndsTheRunWithItsCause) {
    // The display tree makes the trace far longer than any output buffer.
    std::string text;
    for (int i = 0; i < 40; ++i) text += "frames 1\ntree\n";
    const fs::path script = write("script.txt", text);
    struct Case {
        Output output;
        const char* cause;
    };
    for (const Case& c : {Case{Output::DevFull, "No space left on device"},
                          Case{Output::Closed, "Bad file descriptor"},
                          Case{Output::PipeWithoutReader, "Broken pipe"}}) {
        SCOPED_TRACE(c.cause);
        const Outcome o = run({"--demo", "--script", script.string(), "--trace", "-"}, c.output);
        // An unhandled SIGPIPE would kill the program without a message, so the pipe case passes
        // only if the write error itself is seen and reported.
        EXPECT_EQ(o.signal, 0) << "killed by signal " << o.signal;
        EXPECT_EQ(o.exitCode, 3);
        EXPECT_NE(
            o.errors.find("cannot write the trace to standard output: " + std::string(c.cause)),
            std::string::npos)
            << o.errors;
    }
    // The same script into a file that takes it all succeeds.
    const Outcome ok = run({"--demo", "--script", script.string(), "--trace", "-"});
    EXPECT_EQ(ok.exitCode, 0) << ok.errors;
}

TEST_F(HeadlessFailureTest, AScreenshotThatCannotBeWrittenWholeIsABadLine) {
    // The link gives the full device a name ending in .png, which the shot command insists on.
    // Removing the folder later deletes the link, not the device.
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
    fs::create_hard_link(script, dir_ / "hardlink.txt");
    // The spellings get harder to see through: the same path, one with a "." in it, a symbolic
    // link and a hard link. Comparing resolved paths would miss the hard link, which is an equal
    // second name for the same file.
    for (const fs::path& trace :
         {script, dir_ / "." / "script.txt", dir_ / "symlink.txt", dir_ / "hardlink.txt"}) {
        SCOPED_TRACE(trace);
        const Outcome o = run({"--demo", "--script", script.string(), "--trace", trace.string()});
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_NE(o.errors.find("--script and --trace name the same file"), std::string::npos)
            << o.errors;
        // Opening the trace for writing would empty the script, so the refusal has to come before
        // that.
        EXPECT_EQ(read(script), text);
    }
}

TEST_F(HeadlessFailureTest, AMissingOrBrokenLibraryDescriptionStopsTheGameWithItsCause) {
    const fs::path script = write("script.txt", "frames 30\ntap 640 360\nframes 30\n");
    struct Case {
        const char* library;  // nullptr: no file at all
        const char* cause;
    };
    // For the two broken files only the name is expected, which leaves the wording of the parse
    // error free.
    for (const Case& c : {Case{nullptr, "\"media/Library.xml\": no such file"},
                          Case{"<data><image name=", "media/Library.xml"},
                          Case{"not xml at all", "media/Library.xml"}}) {
        SCOPED_TRACE(c.cause);
        const fs::path media = dir_ / "media";
        // Without this the library of the case before would still be there, and a case with
        // nullptr would find a file.
        fs::remove_all(media);
        fs::create_directories(media);
        if (c.library) write("media/Library.xml", c.library);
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
    // The cases damage a copy, so the build's own media stay whole for the other tests.
    const fs::path media = dir_ / "media";
    fs::copy(EMBERKIN_TEST_MEDIA_DIR, media, fs::copy_options::recursive);
    const fs::path script = write("script.txt", "wait 3000\n");
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::string message;
    };
    const fs::path textures = media / "textures";
    // The untouched contents are kept in memory so that each case can start from whole files.
    const std::string buttons = read(textures / "ButtonAtlas.xml");
    const std::string buttonPicture = read(textures / "ButtonAtlas.png");
    const std::string welcome = read(textures / "WelcomeAtlas.png");
    const Case cases[] = {
        {"a frame missing from its atlas",
         [&] {
             // The pattern runs from the tag's start to its next '>', so just the entries whose
             // names begin with Button_Sound go and the rest of the atlas stays.
             std::ofstream(textures / "ButtonAtlas.xml", std::ios::trunc) << std::regex_replace(
                 buttons, std::regex("<SubTexture name=\"Button_Sound[^>]*>"), "");
         },
         "in media/textures/ButtonAtlas.xml"},
        {"a FIFO in place of a picture",
         [&] {
             // mkfifo fails on a name that exists. A plain open of a FIFO for reading waits for a
             // writer, and none comes here, so the run ending at all is part of the check.
             fs::remove(textures / "WelcomeAtlas.png");
             // A failed ASSERT returns from the lambda only; the case would still run.
             ASSERT_EQ(::mkfifo((textures / "WelcomeAtlas.png").c_str(), 0644), 0);
         },
         "\"media/textures/WelcomeAtlas.png\" is not a regular file"},
        {"an empty picture", [&] { std::ofstream(textures / "ButtonAtlas.png", std::ios::trunc); },
         "media/textures/ButtonAtlas.png"},
        {"a link out of the media folder",
         [&] {
             fs::remove(textures / "WelcomeAtlas.png");
             // The picture itself is good, so only its place can be the reason for the refusal.
             std::ofstream(dir_ / "outside.png", std::ios::binary) << welcome;
             fs::create_symlink(dir_ / "outside.png", textures / "WelcomeAtlas.png");
         },
         "\"media/textures/WelcomeAtlas.png\": leads out of the media folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(textures / "ButtonAtlas.xml", std::ios::trunc) << buttons;
        std::ofstream(textures / "ButtonAtlas.png", std::ios::binary | std::ios::trunc)
            << buttonPicture;
        // The case before may have left a FIFO or a link under this name. Writing to the FIFO
        // would block, and writing through the link would change the file outside.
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

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Welcome, Play, stage 1 with its comic (a save), the level list, level 1
// played to its end (a second save).
std::string twoSaves() {
    std::string s = "wait 1000\ntap Button_Play_0001\nframes 80\ntap Icon_Level_01\nframes 90\n";
    for (int i = 0; i < 4; ++i) s += "tap 640 360\nframes 30\n";
    s += "tap Button_Next_0001\nframes 100\ntap Icon_S01L01\nframes 30\n";
    s += "tap Button_Close_0001\nframes 3\n";
    for (int egg = 0; egg < 32; ++egg) s += "tap Egg_*\n";
    return s + "frames 100\n";
}

TEST_F(HeadlessFailureTest, AFailedSaveIsSaidOncePerCauseAndEndsTheRunWithItsOwnCode) {
    const fs::path script = write("script.txt", twoSaves());
    write("a-file", "not a folder");
    // One name of 5,000 characters is beyond what Linux allows for a name (255 bytes) and for a
    // path (4,096).
    const fs::path longPath = dir_ / std::string(5000, 'n');
    struct Case {
        const char* what;
        fs::path store;
        std::string cause;
    };
    const Case cases[] = {
        {"--store naming a file", dir_ / "a-file",
         "cannot create the folder \"" + (dir_ / "a-file").string() + "\": Not a directory"},
        {"a path of 5,000 characters", longPath,
         "cannot create the folder \"" + longPath.string() + "\": File name too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path trace = dir_ / "trace.jsonl";
        const Outcome o = run(
            {"--store", c.store.string(), "--script", script.string(), "--trace", trace.string()});
        EXPECT_EQ(o.signal, 0);
        EXPECT_EQ(o.exitCode, 5);
        // Both saves were tried and failed; the game played on to the second.
        EXPECT_EQ(count(read(trace), "\"ev\":\"save\",\"ok\":false"), 2u);
        // With the count above, this shows that no save succeeded. It holds for the second case
        // too, so each run starts the trace afresh.
        EXPECT_EQ(count(read(trace), "\"ev\":\"save\""), 2u);
        // The whole text is compared, so a second report of the same save failure would fail the
        // test. Reading and saving share the cause but are reported separately.
        EXPECT_EQ(o.errors, "emberkin: the saved progress could not be read: " + c.cause +
                                "; playing on without it\n"
                                "emberkin: the progress could not be saved: " +
                                c.cause + "\n");
    }
    // The same run on a store that works saves twice and ends well.
    const fs::path trace = dir_ / "trace.jsonl";
    const Outcome ok = run({"--store", (dir_ / "store").string(), "--script", script.string(),
                            "--trace", trace.string()});
    EXPECT_EQ(ok.exitCode, 0) << ok.errors;
    EXPECT_EQ(ok.errors, "");
    EXPECT_EQ(count(read(trace), "\"ev\":\"save\",\"ok\":true"), 2u);
}

TEST_F(HeadlessFailureTest, ScriptLinesHaveALengthLimit) {
    // This is 65,536, the number the messages give.
    const std::size_t limit = 64 * 1024;
    struct Case {
        const char* what;
        std::string script;  // a file's text, or the name of a file
        bool isFile;
        std::string input;  // standard input
        int exitCode;
        std::string error;
    };
    // "# " takes two bytes, so the line is exactly 65,536 bytes long, and as a comment it has no
    // command to fail on. The case with one more x has 65,537.
    const std::string atLimit = "# " + std::string(limit - 2, 'x');
    // /dev/zero has neither a line break nor an end, so the program must give up by length while
    // it is still reading.
    const Case cases[] = {
        {"a comment line of the limit's length", atLimit + "\nframes 1\n", false, "/dev/null", 0,
         ""},
        {"the same without a line break", "frames 1\n" + atLimit, false, "/dev/null", 0, ""},
        {"one byte longer", "frames 1\n" + atLimit + "x\nframes 1\n", false, "/dev/null", 2,
         "emberkin: line 2 of the script \"" + (dir_ / "script.txt").string() +
             "\" is longer than 65536 bytes\n"},
        {"an endless file", "/dev/zero", true, "/dev/null", 2,
         "emberkin: line 1 of the script \"/dev/zero\" is longer than 65536 bytes\n"},
        {"endless standard input", "-", true, "/dev/zero", 2,
         "emberkin: line 1 of the script on standard input is longer than 65536 bytes\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string script = c.isFile ? c.script : write("script.txt", c.script).string();
        // Only the script "-" reads this; the other cases get an empty input.
        input_ = c.input;
        const Outcome o = run({"--demo", "--script", script});
        EXPECT_EQ(o.signal, 0);
        EXPECT_EQ(o.exitCode, c.exitCode);
        EXPECT_EQ(o.errors, c.error);
    }
}

TEST_F(HeadlessFailureTest, AClosedStandardInputIsNamedAsSuch) {
    // start() takes the empty name as a request to close descriptor 0. With the default /dev/null
    // the script would just be empty.
    input_.clear();
    const Outcome o = run({"--demo", "--script", "-"});
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_EQ(o.errors,
              "emberkin: cannot read the script on standard input: standard input is closed\n");
}

TEST_F(HeadlessFailureTest, HelpAndVersionThatCannotBeWrittenFail) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        // start() is called directly so that the option stands alone, without --headless and
        // --media.
        const Outcome full = start({option}, Output::DevFull, environ);
        EXPECT_EQ(full.exitCode, 3);
        EXPECT_EQ(full.errors,
                  "emberkin: cannot write to standard output: No space left on device\n");
        const Outcome fine = start({option}, Output::DevNull, environ);
        EXPECT_EQ(fine.exitCode, 0);
        EXPECT_EQ(fine.errors, "");
    }
}

TEST_F(HeadlessFailureTest, AWindowWithoutADisplayFailsAtOnceAndPointsAtTheHeadlessDriver) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        // The '=' belongs to the prefix, so a longer name that merely begins the same way is kept.
        // Without these variables the child has no display named and no video driver chosen for
        // it.
        if (!v.starts_with("DISPLAY=") && !v.starts_with("WAYLAND_DISPLAY=") &&
            !v.starts_with("SDL_VIDEODRIVER="))
            env.emplace_back(v);
    }
    std::vector<char*> envp;
    // The pointers are taken once env is complete, because a growing vector moves its strings.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // There is no --headless here, as the program has to fail for want of a display and suggest
    // that option itself.
    const Outcome o = start({"--media", EMBERKIN_TEST_MEDIA_DIR, "--store", dir_.string()},
                            Output::DevNull, envp.data());
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.errors.find("no display"), std::string::npos) << o.errors;
    EXPECT_NE(o.errors.find("--headless"), std::string::npos) << o.errors;
}

}  // namespace
}  // namespace emberkin::platform
