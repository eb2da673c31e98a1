# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# A CPack pre-build script (packaging/packaging.cmake): a Windows package's
# program, staged and stripped, signed (packaging/windows/authenticode.cmake) before it
# is zipped, when the release signs the Windows files.
include(${CMAKE_CURRENT_LIST_DIR}/authenticode.cmake)
file(GLOB_RECURSE programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.exe)
foreach(program IN LISTS programs)
  number_entry_authenticode(${program})
endforeach()
