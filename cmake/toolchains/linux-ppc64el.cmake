# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Linux ppc64el (64-bit POWER, little-endian) with Debian's cross compiler
# (g++-powerpc64le-linux-gnu).
set(LINUX_TRIPLET powerpc64le-linux-gnu)
set(LINUX_PROCESSOR ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
