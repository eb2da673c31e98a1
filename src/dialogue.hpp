// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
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

// The heap, asked for a block that a refusal reports by null, without an
// exception or a new-handler. A zero-byte request is served as one byte.
void* request_from_heap(std::size_t bytes);
// Takes what request_from_heap returned; null does nothing.
void release_to_heap(void* block);

// Runs the whole dialogue once. The number block is `block_bytes` from
// `request`, which returns null when the storage is refused; `release`
// takes whatever `request` returned, null included. Stream states are never
// examined: a failed read leaves the count at 0 or the loop running to its end.
void run_dialogue(std::istream& in, std::ostream& out, std::size_t block_bytes,
                  void* (*request)(std::size_t bytes), void (*release)(void* block));

}  // namespace number_entry
