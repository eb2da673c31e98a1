# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Windows x86_64 with MinGW-w64.
set(MINGW_ARCH x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
