// The program's entry with a block of 1 MiB instead of the full request: a
// test build whose reading path runs where the full block is refused.
#include <cstddef>
#include <iostream>

#include "dialogue.hpp"

namespace {
// Room for the 100,000 numbers of the longest reading case.
constexpr std::size_t kSmallBlockBytes = std::size_t{1} << 20;
}  // namespace

int main() {
    // The streams as the program's own main sets them up.
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    number_entry::run_dialogue(std::cin, std::cout, kSmallBlockBytes,
                               number_entry::request_from_heap, number_entry::release_to_heap);
    return 0;
}
