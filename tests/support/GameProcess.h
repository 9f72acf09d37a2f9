#pragma once
// The real program in a child process, for the tests that kill it or run two
// copies at once: started headless on the build's media, with seed 1, its
// standard output and error dropped, and the save reports that its store
// writes on descriptor 3 (see HeadlessDriver.cpp) read line by line.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace emberkin::test {

// The read end of a pipe whose write end goes to a game.
class ReportPipe {
  public:
    ReportPipe();
    ~ReportPipe();
    ReportPipe(const ReportPipe&) = delete;
    ReportPipe& operator=(const ReportPipe&) = delete;

    int writeEnd() const { return write_; }
    // After the game has started: only the game holds the write end now.
    void closeWriteEnd();
    // Reads up to the line `wanted`; false when the game ended first.
    bool waitFor(const std::string& wanted);
    // Every line until the game ends.
    std::vector<std::string> rest();

  private:
    bool nextLine(std::string& line);
    int read_ = -1, write_ = -1;
    std::string buffer_;
};

// Starts the game on `script` and the store folder `store`; `report`, when not
// -1, becomes its descriptor 3 and EMBERKIN_TEST_SAVE_REPORT_FD=3 is set; `env`
// adds entries ("NAME=value") to the test's environment, from which any
// EMBERKIN_TEST_SAVE_ setting is dropped. -1 when it could not start.
pid_t launchGame(const std::filesystem::path& script, const std::filesystem::path& store,
                 int report = -1, const std::vector<std::string>& env = {});

// Waits for the child and returns its wait status.
int waitForGame(pid_t pid);

}  // namespace emberkin::test
