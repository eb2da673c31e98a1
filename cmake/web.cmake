# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# The web builds (toolchain cmake/toolchains/web-wasm32.cmake or
# web-wasm64.cmake): the program is number-entry.js, a module factory with
# its WebAssembly inside (so that a page opened from a folder can load it),
# named NumberEntryWasm32 or NumberEntryWasm64 so that both fit on one page.
# Its standard input and output are whatever the embedder gives
# (web/runtime/terminal-io.js): the page's terminal, or
# tests/run-under-node.js.
#
# Every fix of emscripten 3.1.6 (binaryen 108) itself is in web/runtime/,
# each file saying what it works around: web64-workarounds.js and
# tf-compare.c; cmake/emscripten-node fits its tools to this node.
set(web_runtime_dir ${PROJECT_SOURCE_DIR}/web/runtime)
# The module's own functions to keep, from a file, since a "$" on a command
# line does not survive the Makefile generator's quoting.
set(web_functions ${PROJECT_BINARY_DIR}/web-library-functions.txt)
file(WRITE ${web_functions} "$startMain\n")

add_library(number_entry_web INTERFACE)
target_link_options(number_entry_web INTERFACE
  -sMODULARIZE=1 -sEXPORT_NAME=NumberEntryWasm${WEB_WASM_BITS} -sSINGLE_FILE=1
  -sENVIRONMENT=web,worker,node -sINVOKE_RUN=0 -sFILESYSTEM=0
  # A refused request returns null instead of aborting the program.
  -sABORTING_MALLOC=0 -sALLOW_MEMORY_GROWTH=1
  "SHELL:--js-library ${web_runtime_dir}/terminal-io.js"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_functions}
  # A linker warning, such as two signatures of one function, fails the link.
  -Wl,--fatal-warnings)
set(web_js_libraries ${web_runtime_dir}/terminal-io.js)

if(WEB_WASM_BITS EQUAL 64)
  # Linked into each program ahead of compiler-rt (see there).
  enable_language(C)
  target_sources(number_entry_web INTERFACE ${web_runtime_dir}/tf-compare.c)
  target_link_options(number_entry_web INTERFACE
    -sMAXIMUM_MEMORY=8GB "SHELL:--js-library ${web_runtime_dir}/web64-workarounds.js")
  list(APPEND web_js_libraries ${web_runtime_dir}/web64-workarounds.js)
else()
  # A read of standard input suspends the program until the page has a line.
  target_link_options(number_entry_web INTERFACE
    -sMAXIMUM_MEMORY=4GB -sASYNCIFY=1 "-sASYNCIFY_IMPORTS=[wasi_snapshot_preview1.fd_read]")
endif()
set_property(TARGET number_entry_web PROPERTY INTERFACE_LINK_DEPENDS ${web_js_libraries})

target_link_libraries(number-entry PRIVATE number_entry_web)
