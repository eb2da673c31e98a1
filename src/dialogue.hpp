// The number entry dialogue: asks for a count, requests one fixed-size block
// for 32-bit integers, then reads that many numbers into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>

namespace number_entry {

// The one storage request, whatever count is entered: 4 bytes short of 4 GiB.
// A 32-bit process can never obtain it.
inline constexpr std::size_t kBlockBytes = 0xFFFFFFFCu;

inline constexpr char kCountPrompt[] = "Ile liczb chcesz podac?";
inline constexpr char kNumberPrompt[] = "podales nast. liczbe ";
inline constexpr char kAllocationFailed[] = "Nie moglem przydzielic pamieci";

// Where the number block comes from. `request` returns null when the storage
// is refused; `release` takes whatever `request` returned, null included.
struct BlockStorage {
    std::size_t bytes;
    void* (*request)(std::size_t bytes);
    void (*release)(void* block);
};

// The heap: kBlockBytes through a request that reports refusal by null.
BlockStorage heap_storage();

// Runs the whole dialogue once. Stream states are never examined: a failed
// read leaves the count at 0 or the loop running to its end.
void run_dialogue(std::istream& in, std::ostream& out, const BlockStorage& storage);

}  // namespace number_entry
