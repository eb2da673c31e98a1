// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// libFuzzer target: the dialogue on arbitrary input bytes, with a small block
// followed by guard elements. Whatever the bytes, the output is the count
// prompt and then one per-number line for each number the count allows, and
// nothing is stored past the block.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "dialogue.hpp"

namespace {

constexpr std::size_t kCapacity = 8;
constexpr std::size_t kGuards = 8;
constexpr std::int32_t kGuard = 0x6B6B6B6B;

std::array<std::int32_t, kCapacity + kGuards> cells;
int requests = 0;
int releases = 0;

void* request(std::size_t) {
    ++requests;
    return cells.data();
}

// Takes void*, as the dialogue's release function does.
// cppcheck-suppress constParameter
void release(void* block) {
    ++releases;
    if (block != cells.data()) std::abort();
}

[[noreturn]] void fail(const char* what, const std::string& output) {
    std::cerr << "fuzz_dialogue: " << what << "\noutput:\n" << output << "\n";
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // libFuzzer hands over bytes; the stream reads them as chars.
    const std::string input(reinterpret_cast<const char*>(data), size);  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
    cells.fill(kGuard);
    requests = releases = 0;

    std::istringstream in(input);
    std::ostringstream out;
    number_entry::run_dialogue(in, out, kCapacity * sizeof(std::int32_t), request, release);
    const std::string output = out.str();

    // The count as the standard extraction yields it, 0 when nothing is stored.
    std::int32_t count = 0;
    std::istringstream count_in(input);
    count_in >> count;
    const std::size_t lines = count <= 0 ? 0
                              : static_cast<std::size_t>(count) < kCapacity
                                  ? static_cast<std::size_t>(count)
                                  : kCapacity;

    const std::string prompt = "Ile liczb chcesz podac?\n";
    const std::string number = "podales nast. liczbe \n";
    if (output.compare(0, prompt.size(), prompt) != 0) fail("no count prompt first", output);
    if (output.size() != prompt.size() + lines * number.size())
        fail("wrong number of per-number lines", output);
    for (std::size_t at = prompt.size(); at < output.size(); at += number.size())
        if (output.compare(at, number.size(), number) != 0) fail("not a per-number line", output);
    for (std::size_t i = kCapacity; i < cells.size(); ++i)
        if (cells[i] != kGuard) fail("guard element overwritten", output);
    if (requests != 1 || releases != 1) fail("block not requested and released once", output);
    return 0;
}
