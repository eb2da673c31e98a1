# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# The facts every package states, each read from its one home: the summary
# and description from Debian's control file, the copyright file from
# LICENSE, the RPM changelog from Debian's changelog. Included by
# cmake/packaging.cmake (CPack's packages) and by
# cmake/source-packaging.cmake (the Debian source package and the RPM spec).

# number_entry_description(SOURCE SUMMARY_VAR DESCRIPTION_VAR): the
# synopsis and the long description (plain lines, "." lines empty) of
# packaging/debian/control.
function(number_entry_description source summary_var description_var)
  file(STRINGS ${source}/packaging/debian/control lines)
  set(summary "")
  set(description "")
  set(inside OFF)
  foreach(line IN LISTS lines)
    if(line MATCHES "^Description: (.*)")
      set(summary "${CMAKE_MATCH_1}")
      set(inside ON)
    elseif(inside AND line MATCHES "^ \\.$")
      string(APPEND description "\n")
    elseif(inside AND line MATCHES "^ (.*)")
      string(APPEND description "${CMAKE_MATCH_1}\n")
    else()
      set(inside OFF)
    endif()
  endforeach()
  if(NOT summary OR NOT description)
    message(FATAL_ERROR "No description in ${source}/packaging/debian/control")
  endif()
  string(REGEX REPLACE "\n$" "" description "${description}")
  set(${summary_var} "${summary}" PARENT_SCOPE)
  set(${description_var} "${description}" PARENT_SCOPE)
endfunction()

# number_entry_debian_copyright(SOURCE OUTPUT): Debian's machine-readable
# copyright file, from packaging/debian/copyright.in and LICENSE.
function(number_entry_debian_copyright source output)
  file(STRINGS ${source}/LICENSE license_lines)
  list(FILTER license_lines INCLUDE REGEX "^Copyright ")
  string(REGEX REPLACE "^Copyright (\\(c\\) )?" "" NUMBER_ENTRY_COPYRIGHT "${license_lines}")
  file(READ ${source}/LICENSE license_text)
  string(REGEX REPLACE "^.*\nCopyright [^\n]*\n\n" "" license_text "${license_text}")
  string(REGEX REPLACE "\n+$" "" license_text "${license_text}")
  string(REGEX REPLACE "\n\n" "\n.\n" license_text "${license_text}")
  string(REPLACE "\n" "\n " NUMBER_ENTRY_LICENSE_TEXT " ${license_text}")
  configure_file(${source}/packaging/debian/copyright.in ${output} @ONLY)
endfunction()

# number_entry_rpm_changelog(DEBIAN RPM): Debian's changelog in RPM's
# format, from the first release that had RPM packages.
set(NUMBER_ENTRY_FIRST_RPM_VERSION 1.1.0)
function(number_entry_rpm_changelog debian rpm)
  file(STRINGS ${debian} lines)
  set(changelog "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^number-entry \\(([^)]+)\\)")
      set(version ${CMAKE_MATCH_1})
      set(items "")
    elseif(line MATCHES "^  \\* (.*)")
      string(APPEND items "- ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^    (.*)")
      string(APPEND items "  ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^ -- ([^<]*[^< ]) <[^>]*>  ([A-Z][a-z][a-z]), ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
      if(version VERSION_LESS NUMBER_ENTRY_FIRST_RPM_VERSION)
        break()
      endif()
      if(changelog)
        string(APPEND changelog "\n")
      endif()
      string(APPEND changelog
        "* ${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${CMAKE_MATCH_3} ${CMAKE_MATCH_5} ${CMAKE_MATCH_1} - ${version}-1\n${items}")
    endif()
  endforeach()
  file(WRITE ${rpm} "${changelog}")
endfunction()
