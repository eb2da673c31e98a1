# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# The table of platforms, platforms.txt, as CMake reads it: through
# scripts/platforms, its one reader (every row, whatever the environment's
# NUMBER_ENTRY_PLATFORMS holds).
# NUMBER_ENTRY_PLATFORMS lists the platforms in the table's order;
# number_entry_platform(NAME PREFIX) sets PREFIX_COLUMN from NAME's row for
# every column that the table's header line names after the platform's,
# the name in capitals with "_" for "-" (PREFIX_SYSTEM, PREFIX_LINE_END,
# PREFIX_RUNNER, ...), each a list ("-" is empty).
set(NUMBER_ENTRY_PLATFORM_TABLE ${CMAKE_CURRENT_LIST_DIR}/../platforms.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NUMBER_ENTRY_PLATFORM_TABLE}
             ${CMAKE_CURRENT_LIST_DIR}/../scripts/platforms)
find_program(NUMBER_ENTRY_BASH bash REQUIRED)
mark_as_advanced(NUMBER_ENTRY_BASH)
function(number_entry_platform_rows variable)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=NUMBER_ENTRY_PLATFORMS
                          ${NUMBER_ENTRY_BASH} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../scripts/platforms ${ARGN}
                  OUTPUT_VARIABLE rows ERROR_VARIABLE problem RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${problem}")
  endif()
  string(REGEX REPLACE "\n$" "" rows "${rows}")
  string(REPLACE "\n" ";" rows "${rows}")
  set(${variable} "${rows}" PARENT_SCOPE)
endfunction()

number_entry_platform_rows(number_entry_header --columns)
string(REPLACE " " ";" number_entry_header "${number_entry_header}")
list(REMOVE_AT number_entry_header 0)  # "platform"
string(TOUPPER "${number_entry_header}" NUMBER_ENTRY_PLATFORM_COLUMNS)
string(REPLACE "-" "_" NUMBER_ENTRY_PLATFORM_COLUMNS "${NUMBER_ENTRY_PLATFORM_COLUMNS}")
set(NUMBER_ENTRY_PLATFORMS "")
number_entry_platform_rows(number_entry_rows platform ${number_entry_header})
foreach(row IN LISTS number_entry_rows)
  string(REPLACE " " ";" fields "${row}")
  list(POP_FRONT fields name)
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

# number_entry_platform_packages(NAME): the Debian packages that build the
# row (its build column), where dpkg can tell: a missing one is named, with
# the command that installs it, before its compiler is looked for and not
# found. For the build's own row only: a tree that tests every row's
# programs needs their trees, not their compilers.
function(number_entry_platform_packages name)
  find_program(NUMBER_ENTRY_DPKG_QUERY dpkg-query)
  mark_as_advanced(NUMBER_ENTRY_DPKG_QUERY)
  if(NUMBER_ENTRY_DPKG_QUERY)
    set(missing "")
    foreach(package IN LISTS NUMBER_ENTRY_PLATFORM_${name}_BUILD)
      execute_process(COMMAND ${NUMBER_ENTRY_DPKG_QUERY} -W "-f=\${Status}" ${package}
                      OUTPUT_VARIABLE status ERROR_QUIET)
      if(NOT status MATCHES "install ok installed")
        list(APPEND missing ${package})
      endif()
    endforeach()
    if(missing)
      list(JOIN missing " " missing)
      message(FATAL_ERROR "${name} is built with Debian packages that are not installed here "
                          "(its build column in platforms.txt): ${missing}. Install them:\n"
                          "  sudo apt-get install ${missing}\n"
                          "(scripts/test-all and scripts/release install what they need themselves)")
    endif()
  endif()
endfunction()

# number_entry_platform_check(PREFIX): after project(), fails unless the
# toolchain builds for the row read into PREFIX_*: its system, its address
# width (bits) and, where it has one, the byte order of its ELF program. The
# compiler itself answers, on a test source compiled with the build's flags
# (emscripten's platform file states 4-byte pointers even for wasm64); each
# answer is cached under a name that holds the row's value, so a changed row
# is asked again.
function(number_entry_platform_check prefix)
  include(CheckCXXSourceCompiles)
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  set(CMAKE_REQUIRED_QUIET ON)
  set(systems linux Linux windows Windows web Emscripten)
  list(FIND systems "${${prefix}_SYSTEM}" at)
  if(at LESS 0)
    message(FATAL_ERROR "platforms.txt: the system of ${NUMBER_ENTRY_PLATFORM} is ${${prefix}_SYSTEM}, not linux, windows or web")
  endif()
  math(EXPR at "${at} + 1")
  list(GET systems ${at} system)
  set(wrong "")
  if(NOT CMAKE_SYSTEM_NAME STREQUAL system)
    list(APPEND wrong "its system is ${CMAKE_SYSTEM_NAME}, not ${system} (the system column)")
  endif()
  set(bits "${${prefix}_BITS}")
  check_cxx_source_compiles("static_assert(sizeof(void*) * 8 == ${bits}, \"\");"
    NUMBER_ENTRY_POINTERS_HAVE_${bits}_BITS)
  if(NOT NUMBER_ENTRY_POINTERS_HAVE_${bits}_BITS)
    list(APPEND wrong "its pointers do not have ${bits} bits (the bits column)")
  endif()
  set(endian "${${prefix}_ENDIAN}")
  if(endian)
    string(TOUPPER "${endian}" order)
    check_cxx_source_compiles("static_assert(__BYTE_ORDER__ == __ORDER_${order}_ENDIAN__, \"\");"
      NUMBER_ENTRY_BYTE_ORDER_IS_${endian})
    if(NOT NUMBER_ENTRY_BYTE_ORDER_IS_${endian})
      list(APPEND wrong "its byte order is not ${endian}-endian (the endian column)")
    endif()
  endif()
  if(wrong)
    list(JOIN wrong "; " wrong)
    message(FATAL_ERROR "The toolchain ${CMAKE_TOOLCHAIN_FILE} does not build for the row of ${NUMBER_ENTRY_PLATFORM} in platforms.txt: ${wrong}")
  endif()
endfunction()
