# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Linux armel (32-bit ARM, ARMv5TE, soft float) with Debian's cross compiler
# (g++-arm-linux-gnueabi): runs on every 32-bit ARM CPU, ARMv6 boards included.
set(LINUX_TRIPLET arm-linux-gnueabi)
set(LINUX_PROCESSOR armv5tel)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
