// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
#include "dialogue.hpp"

#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>

namespace number_entry {

namespace {

// The text and its line end, written as one piece, then a flush: one
// system write per line.
template <std::size_t Size>
void write_line(std::ostream& out, const char (&text)[Size]) {
    char line[Size];
    std::memcpy(line, text, Size - 1);
    line[Size - 1] = '\n';
    out.write(line, Size).flush();
}

}  // namespace

// malloc reports refusal by null; one byte for zero keeps null meaning refusal.
void* request_from_heap(std::size_t bytes) {
    return std::malloc(bytes == 0 ? 1 : bytes);  // NOLINT(cppcoreguidelines-no-malloc): refusal must come as null
}

void release_to_heap(void* block) {
    std::free(block);  // NOLINT(cppcoreguidelines-no-malloc): the block came from malloc
}

void run_dialogue(std::istream& in, std::ostream& out, std::size_t block_bytes,
                  void* (*request)(std::size_t bytes), void (*release)(void* block)) {
    write_line(out, kCountPrompt);
    std::int32_t count = 0;  // stays 0 when the read stores nothing
    in >> count;

    auto* const block = static_cast<std::int32_t*>(request(block_bytes));
    if (block == nullptr) {
        write_line(out, kAllocationFailed);
    } else {
        // A count above the capacity stops at the block's last element.
        const std::size_t capacity = block_bytes / sizeof(std::int32_t);
        for (std::int32_t index = 0;
             index < count && static_cast<std::size_t>(index) < capacity; ++index) {
            write_line(out, kNumberPrompt);
            in >> block[index];
        }
    }
    release(block);
}

}  // namespace number_entry
