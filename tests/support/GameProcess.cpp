/*
 * Runs the game as a child process and listens to it through a pipe. The order of calls matters:
 * create the pipe, pass its write end to launchGame(), close the parent's copy, read lines, then
 * collect the child with waitForGame(). Reading ends when no process holds the write end any more,
 * which is how the game's exit or death is noticed.
 */
#include "support/GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

extern char** environ;

namespace emberkin::test {

ReportPipe::ReportPipe() {
    int fds[2];
    // Close-on-exec keeps both ends out of the child; only the duplicate made on descriptor 3
    // survives the exec. On failure both stay -1.
    if (::pipe2(fds, O_CLOEXEC) == 0) {
        read_ = fds[0];
        write_ = fds[1];
    }
}

ReportPipe::~ReportPipe() {
    closeWriteEnd();
    if (read_ >= 0) ::close(read_);
}

void ReportPipe::closeWriteEnd() {
    if (write_ >= 0) ::close(write_);
    // Reset so that the destructor's second call closes nothing.
    write_ = -1;
}

bool ReportPipe::waitFor(const std::string& wanted) {
    std::string line;
    // Lines before the wanted one are consumed, so a later rest() does not return them.
    while (nextLine(line))
        if (line == wanted) return true;
    return false;
}

std::vector<std::string> ReportPipe::rest() {
    std::vector<std::string> lines;
    std::string line;
    while (nextLine(line)) lines.push_back(line);
    return lines;
}

bool ReportPipe::nextLine(std::string& line) {
    for (;;) {
        // One read may bring several lines or part of one. With "a\nb" buffered, "a" is returned
        // and "b" waits for the rest of its line.
        if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
            line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return true;
        }
        char chunk[256];
        const ssize_t n = ::read(read_, chunk, sizeof chunk);
        // A signal interrupted the read before any data came, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buffer_.append(chunk, std::size_t(n));
    }
}

pid_t launchGame(const std::filesystem::path& script, const std::filesystem::path& store,
                 int report, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {
        EMBERKIN_TEST_BINARY,    "--headless", "--seed",       "1",        "--media",
        EMBERKIN_TEST_MEDIA_DIR, "--store",    store.string(), "--script", script.string()};
    std::vector<char*> argv;
    // Pointers into the strings are taken once the list is complete, as growing it could move
    // them; env below follows the same rule.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        if (!v.starts_with("EMBERKIN_TEST_SAVE_")) env.emplace_back(v);
    }
    if (report >= 0) env.push_back("EMBERKIN_TEST_SAVE_REPORT_FD=3");
    // Added after the filter, so a test can set the very variables that are dropped from its own
    // environment.
    env.insert(env.end(), extra.begin(), extra.end());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (report >= 0) posix_spawn_file_actions_adddup2(&actions, report, 3);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int waitForGame(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace emberkin::test
