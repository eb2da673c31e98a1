// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// The program's entry with a block of 1 MiB instead of the full request: a
// test build whose reading path runs where the full block is refused.
#include <cstddef>
#include <iostream>

#include "dialogue.hpp"
#include "streams.hpp"

namespace {
// Room for the 100,000 numbers of the longest reading case.
constexpr std::size_t kSmallBlockBytes = std::size_t{1} << 20;
}  // namespace

int main() {
    number_entry::set_up_standard_streams();
    number_entry::run_dialogue(std::cin, std::cout, kSmallBlockBytes,
                               number_entry::request_from_heap, number_entry::release_to_heap);
    return 0;
}
