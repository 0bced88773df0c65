// Child processes of the binary tests: fork, exec, an optional signal, and the exit status.
#include "ProcessRun.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace six::test {

std::filesystem::path gameBinary() {
    return SIX_GAME_BINARY;
}

// The child's standard error goes to a temporary file, not a pipe, so it can write any amount
// without blocking while nobody reads.
ChildProcess::ChildProcess(const std::filesystem::path& program, const ProcessOptions& options) {
    // A writable array, because mkostemp replaces the X's in place; the path is copied only after
    // that call.
    char errTemplate[] = "/tmp/sixsquares-stderr-XXXXXX";
    errFd_ = ::mkostemp(errTemplate, O_CLOEXEC);
    errPath_ = errTemplate;
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), options.args.begin(), options.args.end());
    std::vector<char*> cargs;
    // The pointers lead into the strings of argv, which must not change from here until the exec.
    for (auto& a : argv)
        cargs.push_back(a.data());
    cargs.push_back(nullptr);

    // The environment is built before the fork: the child only redirects and execs, so runs may
    // be started from several threads at once.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const std::string name = kv.substr(0, kv.find('='));
        bool drop = false;
        for (const auto& u : options.unsetEnvironment)
            drop = drop || u == name;
        // An inherited variable that is set anew is dropped first, so its name does not appear
        // twice: "SDL_VIDEODRIVER=dummy" removes an inherited SDL_VIDEODRIVER.
        for (const auto& set : options.environment)
            drop = drop || set.substr(0, set.find('=')) == name;
        if (!drop)
            env.push_back(kv);
    }
    env.insert(env.end(), options.environment.begin(), options.environment.end());
    std::vector<char*> cenv;
    for (auto& kv : env)
        cenv.push_back(kv.data());
    cenv.push_back(nullptr);

    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    pid_ = ::fork();
    // dup2 clears close-on-exec on its copies, so 0, 1 and 2 survive the exec while the original
    // descriptors close. A failed exec ends as exit code 127.
    if (pid_ == 0) {
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::dup2(errFd_, 2);
        ::execve(cargs[0], cargs.data(), cenv.data());
        ::_exit(127);
    }
    ::close(devNull);
}

ChildProcess::~ChildProcess() {
    if (!done_)
        stop(SIGKILL);
    ::close(errFd_);
    ::unlink(errPath_.c_str());
}

// Reaps the child once it has ended and keeps its status; done_ prevents a second wait on a pid
// the system may have given away.
bool ChildProcess::running() {
    if (!done_ && ::waitpid(pid_, &status_, WNOHANG) == pid_)
        done_ = true;
    return !done_;
}

bool ChildProcess::endsWithin(std::chrono::microseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Short naps keep a kill moment close to the one asked for.
    while (running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    return !running();
}

ProcessResult ChildProcess::wait(std::chrono::microseconds limit) {
    if (endsWithin(limit))
        return finish(status_);
    overran_ = true;
    return stop(SIGKILL);
}

// SIGKILL is waited for directly; another signal gets up to 500 naps of 10 ms, about 5 seconds. A
// child that has already ended is not signalled, so killed stays false.
ProcessResult ChildProcess::stop(int signal) {
    if (running()) {
        ::kill(pid_, signal);
        signalled_ = true;
        for (int i = 0; signal != SIGKILL && i < 500 && running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (running())
            ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
        done_ = true;
    }
    return finish(status_);
}

// killed and exited can both be true: a game that quits on SIGTERM has an exit code as well.
ProcessResult ChildProcess::finish(int status) {
    ProcessResult r;
    r.killed = signalled_;
    r.overran = overran_;
    if (WIFEXITED(status)) {
        r.exited = true;
        r.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        r.signal = WTERMSIG(status);
    }
    // Opened anew by path to read from the start, since errFd_ shares its file offset with the
    // child.
    std::ifstream err(errPath_, std::ios::binary);
    r.errorText.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return r;
}

ProcessResult runProcess(const std::filesystem::path& program, const ProcessOptions& options) {
    ChildProcess child(program, options);
    if (!options.killAfter)
        return child.wait(options.limit);
    // Ran to its end before the moment of the kill, or is stopped at it.
    if (child.endsWithin(*options.killAfter))
        return child.wait(options.limit);
    // With killAfter at 3 seconds, a child that ends after 2 returns through wait() with its own
    // exit code; one still running gets killSignal here.
    return child.stop(options.killSignal);
}

} // namespace six::test
