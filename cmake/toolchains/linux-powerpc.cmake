# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Linux powerpc (32-bit PowerPC, big-endian) with Debian's cross compiler
# (g++-powerpc-linux-gnu). Built for any 32-bit PowerPC with an FPU (the
# compiler's default), and tested on qemu's 750, the G3.
set(LINUX_TRIPLET powerpc-linux-gnu)
set(LINUX_PROCESSOR ppc)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
