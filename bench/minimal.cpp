// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// A minimal C++ program: the standard streams' start-up and one line.
#include <iostream>

int main() {
    std::cout << "Ile liczb chcesz podac?" << std::endl;
    return 0;
}
