# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# 32-bit WebAssembly (wasm32) with Debian's emscripten.
set(WEB_WASM_BITS 32)
include(${CMAKE_CURRENT_LIST_DIR}/web.cmake)
