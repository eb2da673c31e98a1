# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Linux mips (32-bit MIPS, big-endian, o32 ABI) with Debian's cross compiler
# (g++-mips-linux-gnu). Built for MIPS32 release 2 with hard float, as
# mipsel, and tested on qemu's 24Kf, such a CPU.
set(LINUX_TRIPLET mips-linux-gnu)
set(LINUX_PROCESSOR mips)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
