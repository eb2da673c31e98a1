# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# The table of platforms, platforms.txt, as CMake reads it.
# NUMBER_ENTRY_PLATFORMS lists the platforms in the table's order;
# number_entry_platform(NAME PREFIX) sets PREFIX_COLUMN from NAME's row for
# every column that the table's header line names after the platform's,
# the name in capitals with "_" for "-" (PREFIX_SYSTEM, PREFIX_LINE_END,
# PREFIX_RUNNER, ...), each a list ("-" is empty).
set(NUMBER_ENTRY_PLATFORM_TABLE ${CMAKE_CURRENT_LIST_DIR}/../platforms.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NUMBER_ENTRY_PLATFORM_TABLE})

file(STRINGS ${NUMBER_ENTRY_PLATFORM_TABLE} number_entry_header REGEX "^# platform ")
if(NOT number_entry_header)
  message(FATAL_ERROR "platforms.txt: no header line naming the columns (# platform ...)")
endif()
string(STRIP "${number_entry_header}" number_entry_header)
string(REGEX REPLACE "[ \t]+" ";" number_entry_header "${number_entry_header}")
list(REMOVE_AT number_entry_header 0 1)  # "#" and "platform"
string(TOUPPER "${number_entry_header}" NUMBER_ENTRY_PLATFORM_COLUMNS)
string(REPLACE "-" "_" NUMBER_ENTRY_PLATFORM_COLUMNS "${NUMBER_ENTRY_PLATFORM_COLUMNS}")
set(NUMBER_ENTRY_PLATFORMS "")
file(STRINGS ${NUMBER_ENTRY_PLATFORM_TABLE} number_entry_rows REGEX "^[^# \t]")
foreach(row IN LISTS number_entry_rows)
  string(REGEX REPLACE "[ \t]+" ";" fields "${row}")
  list(POP_FRONT fields name)
  list(LENGTH fields count)
  list(LENGTH NUMBER_ENTRY_PLATFORM_COLUMNS wanted)
  if(NOT count EQUAL wanted)
    message(FATAL_ERROR "platforms.txt: the row of ${name} has ${count} fields after its name, not ${wanted}")
  endif()
  list(APPEND NUMBER_ENTRY_PLATFORMS ${name})
  foreach(column field IN ZIP_LISTS NUMBER_ENTRY_PLATFORM_COLUMNS fields)
    if(field STREQUAL "-")
      set(field "")
    endif()
    string(REPLACE "," ";" field "${field}")
    set(NUMBER_ENTRY_PLATFORM_${name}_${column} "${field}")
  endforeach()
endforeach()

function(number_entry_platform name prefix)
  if(NOT name IN_LIST NUMBER_ENTRY_PLATFORMS)
    message(FATAL_ERROR "${name} is not a platform of platforms.txt (${NUMBER_ENTRY_PLATFORMS})")
  endif()
  foreach(column IN LISTS NUMBER_ENTRY_PLATFORM_COLUMNS)
    set(${prefix}_${column} "${NUMBER_ENTRY_PLATFORM_${name}_${column}}" PARENT_SCOPE)
  endforeach()
endfunction()
