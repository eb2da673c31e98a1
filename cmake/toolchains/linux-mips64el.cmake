# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Linux mips64el (64-bit MIPS, little-endian, n64 ABI) with Debian's cross
# compiler (g++-mips64el-linux-gnuabi64).
set(LINUX_TRIPLET mips64el-linux-gnuabi64)
set(LINUX_PROCESSOR mips64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
