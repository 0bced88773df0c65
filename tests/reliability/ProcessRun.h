// Runs the game binary (or a helper) as a child process: its arguments, extra environment, its
// standard error kept, and an optional signal after a delay.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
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

struct ProcessOptions {
    std::vector<std::string> args;             // without the program
    std::vector<std::string> environment;      // "NAME=value" set in the child
    std::vector<std::string> unsetEnvironment; // names removed in the child
    std::optional<std::chrono::microseconds> killAfter;
    int killSignal = 9; // SIGKILL; SIGTERM asks the game to quit
    // When nothing kills it, the child is killed after this long and the run counts as failed.
    std::chrono::seconds limit{60};
};

// A child started in the background; stop() ends it and collects what it left.
class ChildProcess {
public:
    ChildProcess(const std::filesystem::path& program, const ProcessOptions& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running();
    // Whether it ends by itself within `limit`.
    bool endsWithin(std::chrono::microseconds limit);
    // Waits until it ends by itself, at most `limit`, then kills it.
    ProcessResult wait(std::chrono::microseconds limit);
    // Sends the signal; a polite one is given a few seconds before SIGKILL follows.
    ProcessResult stop(int signal);

private:
    ProcessResult finish(int status);
    pid_t pid_ = -1;
    int status_ = 0;
    bool done_ = false;
    bool signalled_ = false;
    bool overran_ = false;
    std::string errPath_;
    int errFd_ = -1;
};

// The game binary under test.
std::filesystem::path gameBinary();

// Starts, waits (or signals at killAfter) and collects in one call.
ProcessResult runProcess(const std::filesystem::path& program, const ProcessOptions& options);

} // namespace six::test
