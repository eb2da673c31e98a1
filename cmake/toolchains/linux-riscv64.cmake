# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Linux riscv64 with Debian's cross compiler (g++-riscv64-linux-gnu).
set(LINUX_TRIPLET riscv64-linux-gnu)
set(LINUX_PROCESSOR riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
