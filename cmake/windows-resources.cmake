# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# What number-entry.exe says about itself on Windows, included by
# CMakeLists.txt for a Windows build: its resources (packaging/windows/
# number-entry.rc.in), the icon, the manifest (as the invoker, UTF-8 as its
# code page) and the version information, compiled in by windres; and
# number_entry_byte_order_mark, for the text files beside it.
enable_language(RC)

# The version information: the release's three numbers and a fourth, 0, as
# the binary FILEVERSION; the full version, a development build's included,
# as the strings; a development build marked as a prerelease.
string(REPLACE "." "," NUMBER_ENTRY_RC_VERSION_COMMAS "${NUMBER_ENTRY_RELEASE},0")
set(NUMBER_ENTRY_RC_VERSION_DOTS "${NUMBER_ENTRY_RELEASE}.0")
if(NUMBER_ENTRY_VERSION STREQUAL NUMBER_ENTRY_RELEASE)
  set(NUMBER_ENTRY_RC_FLAGS 0)
else()
  set(NUMBER_ENTRY_RC_FLAGS VS_FF_PRERELEASE)
endif()
# The copyright line is the licence's.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE NUMBER_ENTRY_RC_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
set(NUMBER_ENTRY_RC_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/number-entry.ico)
set(NUMBER_ENTRY_RC_MANIFEST ${PROJECT_BINARY_DIR}/number-entry.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/number-entry.manifest.in number-entry.manifest @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/number-entry.rc.in number-entry.rc @ONLY)
target_sources(number-entry PRIVATE ${PROJECT_BINARY_DIR}/number-entry.rc)
set_source_files_properties(${PROJECT_BINARY_DIR}/number-entry.rc PROPERTIES
  OBJECT_DEPENDS "${NUMBER_ENTRY_RC_ICON};${NUMBER_ENTRY_RC_MANIFEST}")

# number_entry_byte_order_mark(TEXT FILE): FILE, TEXT's bytes after a UTF-8
# byte order mark; written only when that changes it, so that its time
# stays. cat joins them: file(READ) would drop TEXT's carriage returns.
function(number_entry_byte_order_mark text_file file)
  string(ASCII 239 187 191 bom)
  file(WRITE ${text_file}.bom "${bom}")
  execute_process(COMMAND cat ${text_file}.bom ${text_file} OUTPUT_FILE ${text_file}.with-bom
                  COMMAND_ERROR_IS_FATAL ANY)
  file(COPY_FILE ${text_file}.with-bom ${file} ONLY_IF_DIFFERENT)
endfunction()
