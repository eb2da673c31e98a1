#include <iostream>

#include "dialogue.hpp"

int main() {
    // Unsynchronised streams read standard input in blocks, not a byte at a time.
    std::ios::sync_with_stdio(false);
    // The dialogue flushes every line itself; tied, each read would flush again.
    std::cin.tie(nullptr);
    number_entry::run_dialogue(std::cin, std::cout, number_entry::kBlockBytes,
                               number_entry::request_from_heap, number_entry::release_to_heap);
    return 0;
}
