# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Linux hppa (32-bit PA-RISC 1.1, big-endian) with Debian's cross compiler
# (g++-hppa-linux-gnu). qemu-hppa emulates one CPU, lists none for -cpu and
# takes any name, so the row names none.
set(LINUX_TRIPLET hppa-linux-gnu)
set(LINUX_PROCESSOR parisc)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
