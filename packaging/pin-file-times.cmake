# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Run by cpack on the staged files, last: each takes SOURCE_DATE_EPOCH as its
# time. The archive and Debian generators stamp their entries with it
# themselves, but rpmbuild only brings later times down to it, so a file
# older than the commit (CHANGELOG.md in a checkout made before it) would
# keep its own time, and the package would depend on the checkout.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
  if(staged)
    execute_process(COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" ${staged} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()
