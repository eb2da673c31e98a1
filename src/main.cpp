// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
#include <iostream>

#include "dialogue.hpp"
#include "streams.hpp"

// The dialogue runs once on the console and the real heap, after stream set-up, which must precede
// any input or output.
int main() {
    number_entry::set_up_standard_streams();
    number_entry::run_dialogue(std::cin, std::cout, number_entry::kBlockBytes,
                               number_entry::request_from_heap, number_entry::release_to_heap);
    return 0;
}
