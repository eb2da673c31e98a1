# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# WebAssembly for a web page (and node) with Debian's emscripten, for the
# memory in WEB_WASM_BITS: 32 (wasm32, at most 4 GiB) or 64 (wasm64, memory64).
#
# Debian ships emscripten's library cache read-only and frozen, with the
# wasm32 libraries in it and no wasm64 ones. A wasm32 tree links against it
# as it is; a wasm64 tree has a writable cache, which its first link fills
# with the wasm64 libraries (minutes): NUMBER_ENTRY_EMSCRIPTEN_CACHE, by
# default in the tree's emscripten folder; the presets share one under
# build/ between the trees of a checkout. Each tree has an emscripten folder
# of its own: a configuration and wrappers of the tools that name it. The
# configuration names no path of the checkout (the cache and the node of
# cmake/emscripten-node come in EM_CACHE and EM_NODE_JS, from the wrappers):
# emscripten clears a cache whose configuration's bytes changed, so a copy
# of the cache in another checkout, as a second release makes, is reused.
# The wrappers run emscripten 3.1.6 with Debian's python3 (EMSDK_PYTHON),
# which its library build passes on to the emcc it starts for each of the
# 1,250 files of the wasm64 libraries: a python3 found first on the PATH,
# such as pyenv's, may take ten times as long to start (0.16 s, not 0.01 s),
# which took most of that build's time.
if(NOT NUMBER_ENTRY_EMSCRIPTEN_DIR)
  set(NUMBER_ENTRY_EMSCRIPTEN_DIR ${CMAKE_BINARY_DIR}/emscripten)
endif()
set(NUMBER_ENTRY_EMSCRIPTEN_CACHE ${NUMBER_ENTRY_EMSCRIPTEN_DIR}/cache CACHE PATH
  "emscripten's library cache, filled by the first link")
# try_compile projects read this file again, in trees of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES
  NUMBER_ENTRY_EMSCRIPTEN_DIR NUMBER_ENTRY_EMSCRIPTEN_CACHE WEB_WASM_BITS)

set(emscripten_dir ${NUMBER_ENTRY_EMSCRIPTEN_DIR})
set(emscripten_config ${emscripten_dir}/config)
get_filename_component(emscripten_node ${CMAKE_CURRENT_LIST_DIR}/../emscripten-node ABSOLUTE)

file(READ /usr/share/emscripten/.emscripten config)
if(WEB_WASM_BITS EQUAL 64)
  string(REGEX REPLACE "\nFROZEN_CACHE = [^\n]*" "\nFROZEN_CACHE = False" config "${config}")
  set(emscripten_env "EM_CACHE='${NUMBER_ENTRY_EMSCRIPTEN_CACHE}' ")
  set(ENV{EM_CACHE} ${NUMBER_ENTRY_EMSCRIPTEN_CACHE})
else()
  set(emscripten_env "")
endif()
file(CONFIGURE OUTPUT ${emscripten_config} CONTENT "${config}" @ONLY)

foreach(tool emcc em++ emar emranlib)
  file(CONFIGURE OUTPUT ${emscripten_dir}/${tool}
    CONTENT "#!/bin/sh\nEMSDK_PYTHON=/usr/bin/python3 EM_CONFIG='${emscripten_config}' ${emscripten_env}EM_NODE_JS='${emscripten_node}' exec /usr/bin/${tool} \"$@\"\n" @ONLY)
  file(CHMOD ${emscripten_dir}/${tool} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()

set(CMAKE_C_COMPILER ${emscripten_dir}/emcc)
set(CMAKE_CXX_COMPILER ${emscripten_dir}/em++)
set(CMAKE_AR ${emscripten_dir}/emar CACHE FILEPATH "emscripten's ar")
set(CMAKE_RANLIB ${emscripten_dir}/emranlib CACHE FILEPATH "emscripten's ranlib")
# Emscripten's own platform file asks em-config for the cache at configure time.
set(ENV{EM_CONFIG} ${emscripten_config})
set(ENV{EM_NODE_JS} ${emscripten_node})
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(WEB_WASM_BITS EQUAL 64)
  foreach(flags CMAKE_C_FLAGS_INIT CMAKE_CXX_FLAGS_INIT CMAKE_EXE_LINKER_FLAGS_INIT)
    set(${flags} "-sMEMORY64=1")
  endforeach()
endif()
