# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# 64-bit WebAssembly (wasm64, memory64) with Debian's emscripten.
set(WEB_WASM_BITS 64)
include(${CMAKE_CURRENT_LIST_DIR}/web.cmake)
