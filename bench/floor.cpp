// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// The benchmark's floor: the same dialogue with nothing but system calls.
// One write(2) per line, as the flush after every line demands, and a
// hand-rolled integer scan over read(2) blocks.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

char input[1 << 16];
std::size_t next = 0;
std::size_t filled = 0;

int next_byte() {
    if (next == filled) {
        const ssize_t n = ::read(0, input, sizeof input);
        if (n <= 0) return -1;
        filled = static_cast<std::size_t>(n);
        next = 0;
    }
    return static_cast<unsigned char>(input[next++]);
}

// Skips white space, then an optional sign and decimal digits; consumes
// the byte after the number.
std::int32_t scan() {
    int c = next_byte();
    while (c == ' ' || (c >= '\t' && c <= '\r')) c = next_byte();
    const bool negative = c == '-';
    if (c == '-' || c == '+') c = next_byte();
    std::int64_t value = 0;
    for (; c >= '0' && c <= '9'; c = next_byte()) value = value * 10 + (c - '0');
    return static_cast<std::int32_t>(negative ? -value : value);
}

void write_line(const char* text, std::size_t size) {
    if (::write(1, text, size) < 0) return;
}

}  // namespace

int main() {
    static const char prompt[] = "Ile liczb chcesz podac?\n";
    static const char number[] = "podales nast. liczbe \n";
    static const char failure[] = "Nie moglem przydzielic pamieci\n";
    write_line(prompt, sizeof prompt - 1);
    const std::int32_t count = scan();
    auto* const block = static_cast<std::int32_t*>(std::malloc(0xFFFFFFFCu));
    if (block == nullptr) {
        write_line(failure, sizeof failure - 1);
    } else {
        for (std::int32_t i = 0; i < count && i < 0x3FFFFFFF; ++i) {
            write_line(number, sizeof number - 1);
            block[i] = scan();
        }
    }
    // The block escapes, so that the allocation and its stores stay real.
    asm volatile("" : : "g"(block) : "memory");
    std::free(block);
    return 0;
}
