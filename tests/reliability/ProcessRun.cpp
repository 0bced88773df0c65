// Child processes of the binary tests: fork, exec, an optional kill, and the exit status.
#include "ProcessRun.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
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

ProcessResult runProcess(const std::filesystem::path& program, const ProcessSpec& spec) {
    char errTemplate[] = "/tmp/sixsquares-stderr-XXXXXX";
    const int errFd = ::mkostemp(errTemplate, O_CLOEXEC);
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), spec.args.begin(), spec.args.end());
    std::vector<char*> cargs;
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
        for (const auto& u : spec.unsetEnvironment)
            drop = drop || u == name;
        for (const auto& set : spec.environment)
            drop = drop || set.substr(0, set.find('=')) == name;
        if (!drop)
            env.push_back(kv);
    }
    env.insert(env.end(), spec.environment.begin(), spec.environment.end());
    std::vector<char*> cenv;
    for (auto& kv : env)
        cenv.push_back(kv.data());
    cenv.push_back(nullptr);

    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::dup2(errFd, 2);
        ::execve(cargs[0], cargs.data(), cenv.data());
        ::_exit(127);
    }
    ::close(devNull);

    ProcessResult r;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto deadline =
        start + (spec.killAfter ? std::chrono::duration_cast<Clock::duration>(*spec.killAfter)
                                : Clock::duration(spec.limit));
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (Clock::now() >= deadline) {
            const bool asked = spec.killAfter.has_value();
            ::kill(pid, asked ? spec.killSignal : SIGKILL);
            r.killed = true;
            if (asked && spec.killSignal != SIGKILL) {
                // A polite signal: give the game a few seconds to quit by itself.
                for (int i = 0; i < 500 && ::waitpid(pid, &status, WNOHANG) != pid; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (::waitpid(pid, &status, WNOHANG) == 0) {
                    ::kill(pid, SIGKILL);
                    ::waitpid(pid, &status, 0);
                }
            } else {
                ::waitpid(pid, &status, 0);
            }
            break;
        }
        // Short naps keep the kill moment close to the one asked for.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    if (WIFEXITED(status)) {
        r.exited = true;
        r.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        r.signal = WTERMSIG(status);
    }
    if (r.killed && !spec.killAfter)
        r.overran = true;
    std::ifstream err(errTemplate, std::ios::binary);
    r.errorText.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    ::close(errFd);
    ::unlink(errTemplate);
    return r;
}

} // namespace six::test
