// The few POSIX calls the tests make that Windows' C library lacks, given to every test program
// of the Windows build (cmake: -include), so the tests read the same on both systems.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif
int setenv(const char* name, const char* value, int overwrite);
int unsetenv(const char* name);
// A process that runs and is not this one: this one's parent.
int getppid(void);
#ifdef __cplusplus
}
#endif
