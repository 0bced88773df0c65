// The program and its signals on POSIX systems.
#include "system/Program.h"

#include <csignal>
#include <system_error>

namespace six::sys {

std::filesystem::path programFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

void prepareStandardStreams() {}

namespace {

void (*quitCallback)() = nullptr;

extern "C" void onQuitSignal(int) {
    if (quitCallback)
        quitCallback();
}

} // namespace

void onQuitRequest(void (*onQuit)()) {
    quitCallback = onQuit;
    // Without SA_RESTART a read waiting for input returns, so a run still reading ends too; the
    // handler is reset after the first signal, so a second one ends the program.
    struct sigaction quit {};
    quit.sa_handler = onQuitSignal;
    sigemptyset(&quit.sa_mask);
    quit.sa_flags = SA_RESETHAND;
    ::sigaction(SIGINT, &quit, nullptr);
    ::sigaction(SIGTERM, &quit, nullptr);
}

void onQuitRequestBesideWindow(void (*)()) {}

} // namespace six::sys
