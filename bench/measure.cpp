// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// measure [--as=BYTES] PROGRAM [ARGS...]
// Runs PROGRAM with this process's standard streams, optionally under an
// address-space limit, and prints to standard error its wall time in
// microseconds, its peak resident memory in KiB and its wait status.
// Linked statically and kept free of the C++ streams, so that the child's
// peak memory carries as little of this process as can be.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

int main(int argc, char** argv) {
    int first = 1;
    unsigned long long limit = 0;
    if (argc > 1 && std::strncmp(argv[1], "--as=", 5) == 0) {
        limit = std::strtoull(argv[1] + 5, nullptr, 10);
        first = 2;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: measure [--as=BYTES] PROGRAM [ARGS...]\n");
        return 2;
    }
    timespec start{}, end{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (limit != 0) {
            const rlimit as{limit, limit};
            ::setrlimit(RLIMIT_AS, &as);
        }
        ::execv(argv[first], argv + first);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return 1;
    ::clock_gettime(CLOCK_MONOTONIC, &end);
    const long long micros =
        (end.tv_sec - start.tv_sec) * 1000000LL + (end.tv_nsec - start.tv_nsec) / 1000;
    std::fprintf(stderr, "%lld %ld %d\n", micros, usage.ru_maxrss, status);
    return 0;
}
