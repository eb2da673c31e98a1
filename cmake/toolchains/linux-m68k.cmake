# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Linux m68k (Motorola 680x0, big-endian) with Debian's cross compiler
# (g++-m68k-linux-gnu). Built for the 68020 and later (the compiler's
# default), and tested on qemu's m68020; under qemu's m68060 it stops with
# an illegal instruction.
set(LINUX_TRIPLET m68k-linux-gnu)
set(LINUX_PROCESSOR m68k)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
