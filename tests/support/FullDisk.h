// A full disk for the length of a scope, even for root: no file this process writes may grow
// past its first bytes, and a write past them fails with EFBIG instead of raising SIGXFSZ.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace six::test {

class FullDisk {
public:
#if defined(__EMSCRIPTEN__) || defined(_WIN32)
    static constexpr bool kAvailable = false; // the browser and Windows have no file size limit
#else
    static constexpr bool kAvailable = true;
#endif

    explicit FullDisk(rlim_t bytes = 0) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit full = old_;
        full.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

} // namespace six::test
