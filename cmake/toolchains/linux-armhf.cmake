# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Linux armhf (32-bit ARM, hard float) with Debian's cross compiler
# (g++-arm-linux-gnueabihf).
set(LINUX_TRIPLET arm-linux-gnueabihf)
set(LINUX_PROCESSOR armv7l)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
