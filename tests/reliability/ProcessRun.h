// Runs the game binary as a child process: its arguments, extra environment, its output kept in
// files, and an optional signal after a delay.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace six::test {

struct ProcessResult {
    bool exited = false;   // ended by itself with an exit code
    int exitCode = -1;     // when exited
    bool killed = false;   // ended (or asked to end) by our signal
    int signal = 0;        // the signal that ended it, if any
    bool overran = false;  // still running at the limit, and killed
    std::string errorText; // what it wrote on standard error
};

struct ProcessSpec {
    std::vector<std::string> args;             // without the program
    std::vector<std::string> environment;      // "NAME=value" set in the child
    std::vector<std::string> unsetEnvironment; // names removed in the child
    std::optional<std::chrono::microseconds> killAfter;
    int killSignal = 9; // SIGKILL; SIGTERM asks the game to quit
    // When nothing kills it, the child is killed after this long and the run counts as failed.
    std::chrono::seconds limit{60};
};

// The game binary under test.
std::filesystem::path gameBinary();

ProcessResult runProcess(const std::filesystem::path& program, const ProcessSpec& spec);

} // namespace six::test
