// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// The standard streams as the program uses them, set up before the dialogue.
#pragma once

#include <iostream>

namespace number_entry {

inline void set_up_standard_streams() {
    // Unsynchronised streams read standard input in blocks, not a byte at a time.
    std::ios::sync_with_stdio(false);
    // The dialogue flushes every line itself; tied, each read would flush again.
    std::cin.tie(nullptr);
}

}  // namespace number_entry
