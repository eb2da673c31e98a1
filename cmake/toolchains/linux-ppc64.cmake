# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Linux ppc64 (64-bit POWER, big-endian, ELFv1 ABI) with Debian's cross
# compiler (g++-powerpc64-linux-gnu). Built for the compiler's default
# 64-bit POWER, and tested on qemu's power7: under its older 970 (the
# PowerPC G5) and power5+, every C++ exception thrown ends a program, static
# or dynamic, with SIGABRT or SIGSEGV, and this one meets one inside the C++
# library when its standard input is closed.
set(LINUX_TRIPLET powerpc64-linux-gnu)
set(LINUX_PROCESSOR ppc64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
