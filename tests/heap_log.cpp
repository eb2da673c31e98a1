// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// Put before the C library with LD_PRELOAD, logs the large requests a
// dynamically linked program makes of malloc: one line "BYTES block" or
// "BYTES null" for each request of at least kLogged bytes, appended to the
// file named by HEAP_LOG. The C library's allocator serves every request; a
// program that asks another way (calloc, mmap) logs nothing.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>

// glibc's own malloc, which the interposed one calls.
extern "C" void* __libc_malloc(std::size_t bytes);  // NOLINT(bugprone-reserved-identifier)

namespace {

// The C++ runtime's own requests stay far below this.
constexpr std::size_t kLogged = std::size_t{1} << 20;

// Runs inside malloc: no heap, no stdio, one write(2) per line.
void log_request(std::size_t bytes, const void* block) {
    const char* path = std::getenv("HEAP_LOG");
    if (path == nullptr) return;
    char line[32];
    std::size_t length = 0;
    char digits[20];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + bytes % 10);
        bytes /= 10;
    } while (bytes != 0);
    while (count != 0) line[length++] = digits[--count];
    for (const char* c = block != nullptr ? " block\n" : " null\n"; *c != '\0'; ++c)
        line[length++] = *c;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const ssize_t written = ::write(fd, line, length);
    static_cast<void>(written);
    ::close(fd);
}

}  // namespace

extern "C" void* malloc(std::size_t bytes) {
    void* block = __libc_malloc(bytes);
    if (bytes >= kLogged) log_request(bytes, block);
    return block;
}
