# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Linux arm64 with Debian's AArch64 cross compiler (g++-aarch64-linux-gnu).
set(LINUX_TRIPLET aarch64-linux-gnu)
set(LINUX_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
