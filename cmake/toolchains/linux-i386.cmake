# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Linux i386 with Debian's i686 cross compiler (g++-i686-linux-gnu).
set(LINUX_TRIPLET i686-linux-gnu)
set(LINUX_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
