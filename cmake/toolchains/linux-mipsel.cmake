# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Linux mipsel (32-bit MIPS, little-endian, o32 ABI) with Debian's cross
# compiler (g++-mipsel-linux-gnu). Built for MIPS32 release 2 with hard
# float, Debian's mipsel baseline, and tested on qemu's 24Kf, such a CPU
# (the 24Kc, which has no FPU, and the MIPS32r1 4Kc stop with an illegal
# instruction).
set(LINUX_TRIPLET mipsel-linux-gnu)
set(LINUX_PROCESSOR mips)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
