/* Windows has no file size limit: test::FullDisk is not to be had there (kAvailable), and this
   header only lets the tests that skip without it build. */
#pragma once

typedef unsigned long long rlim_t;
struct rlimit {
    rlim_t rlim_cur;
    rlim_t rlim_max;
};
#define RLIMIT_FSIZE 1
#define SIGXFSZ 25
static inline int getrlimit(int, struct rlimit*) {
    return -1;
}
static inline int setrlimit(int, const struct rlimit*) {
    return -1;
}
