# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Linux s390x (IBM Z, big-endian) with Debian's cross compiler (g++-s390x-linux-gnu).
set(LINUX_TRIPLET s390x-linux-gnu)
set(LINUX_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
