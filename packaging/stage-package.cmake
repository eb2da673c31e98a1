# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Run by cpack on the staged files. A Debian or RPM package ships its man
# pages gzipped, without a name or time stamp in the gzip header (gzip -n).
# A Debian package also takes Debian's own files in place of LICENSE: the
# copyright file and the changelog, gzipped, in the documents' folder, and
# the lintian overrides.
if(CPACK_GENERATOR MATCHES "^(DEB|RPM)$")
  file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.1")
  foreach(page IN LISTS pages)
    execute_process(COMMAND gzip -9n "${page}" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()

if(CPACK_GENERATOR STREQUAL "DEB")
  file(GLOB_RECURSE licence "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/number-entry/LICENSE")
  get_filename_component(docs "${licence}" DIRECTORY)
  get_filename_component(share "${docs}/../.." ABSOLUTE)
  file(REMOVE "${licence}")
  list(GET CPACK_NUMBER_ENTRY_DEBIAN_FILES 0 copyright)
  list(GET CPACK_NUMBER_ENTRY_DEBIAN_FILES 1 changelog)
  list(GET CPACK_NUMBER_ENTRY_DEBIAN_FILES 2 overrides)
  file(COPY_FILE "${copyright}" "${docs}/copyright")
  execute_process(COMMAND gzip -9nc "${changelog}" OUTPUT_FILE "${docs}/changelog.gz" COMMAND_ERROR_IS_FATAL ANY)
  file(MAKE_DIRECTORY "${share}/lintian/overrides")
  file(COPY_FILE "${overrides}" "${share}/lintian/overrides/number-entry")
endif()
