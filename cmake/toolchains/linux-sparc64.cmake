# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Linux sparc64 (64-bit SPARC, big-endian) with Debian's cross compiler
# (g++-sparc64-linux-gnu). Built for SPARC V9 (the compiler's default), and
# tested on qemu's TI UltraSparc IIi, a V9 CPU.
set(LINUX_TRIPLET sparc64-linux-gnu)
set(LINUX_PROCESSOR sparc64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
