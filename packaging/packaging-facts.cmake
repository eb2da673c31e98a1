# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# The facts every package states, each read from its one home: the summary
# and description from Debian's control file, the copyright file from
# LICENSE, the RPM changelog from Debian's changelog. Included by
# packaging/packaging.cmake (CPack's packages) and by
# packaging/source-packaging.cmake (the Debian source package and the RPM spec).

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

# number_entry_rpm_summary(SUMMARY VAR): Debian's synopsis, lower-case, as
# RPM's Summary, which starts with a capital.
function(number_entry_rpm_summary summary var)
  string(SUBSTRING "${summary}" 0 1 first)
  string(SUBSTRING "${summary}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  set(${var} "${first}${rest}" PARENT_SCOPE)
endfunction()

# number_entry_debian_copyright(SOURCE OUTPUT): Debian's machine-readable
# copyright file, from packaging/debian/copyright.in and LICENSE, with the
# caller's NUMBER_ENTRY_PACKAGING_STANZA (a Files paragraph, or nothing).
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

# Two histories, each in Debian's and in RPM's format:
# - the upstream news, CHANGELOG.md, for the project's own packages (CPack's
#   .deb, whose version has no revision, and .rpm);
# - the packaging history, packaging/debian/changelog, for the source
#   packages that distributions build (Debian's changelog, the spec's
#   %changelog).
# A development build's history begins with an entry of its own, for its
# version, marked UNRELEASED. Each needs number_entry_version() run first.
set(NUMBER_ENTRY_MAINTAINER "The number-entry project <>")

# number_entry_debian_date(SECONDS VAR): the time as Debian's changelog
# trailers give it, "Fri, 25 Dec 2026 00:00:00 +0000".
function(number_entry_debian_date seconds var)
  number_entry_format_time(${seconds} "%a, %d %b %Y %H:%M:%S +0000" date)
  set(${var} "${date}" PARENT_SCOPE)
endfunction()

# number_entry_development_entry(VERSION VAR): the Debian changelog entry of
# a development build.
function(number_entry_development_entry version var)
  number_entry_debian_date(${NUMBER_ENTRY_TIME} date)
  set(${var} "number-entry (${version}) UNRELEASED; urgency=medium

  * Development build, not a release, of the commit ${NUMBER_ENTRY_COMMIT}.

 -- ${NUMBER_ENTRY_MAINTAINER}  ${date}
" PARENT_SCOPE)
endfunction()

# number_entry_upstream_changelog(SOURCE VAR): CHANGELOG.md's entries, their
# English part, in Debian's format, each under its version; the unreleased
# top entry under the development version.
function(number_entry_upstream_changelog source var)
  file(READ ${source}/CHANGELOG.md text)
  string(REGEX REPLACE ";" "\\\\;" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(changelog "")
  set(entry "")
  set(inside OFF)
  foreach(line IN LISTS lines ITEMS "## end")
    if(line MATCHES "^## ")
      if(entry)
        string(REGEX REPLACE "\n+$" "\n" entry "${entry}")
        string(APPEND changelog "${entry}\n -- ${NUMBER_ENTRY_MAINTAINER}  ${date}\n\n")
        set(entry "")
      endif()
      set(inside ON)
      if(line MATCHES "^## ([0-9.]+) \\(unreleased\\)$")
        set(version ${NUMBER_ENTRY_VERSION})
        set(distribution UNRELEASED)
        number_entry_debian_date(${NUMBER_ENTRY_TIME} date)
      elseif(line MATCHES "^## ([0-9.]+) \\(([0-9]+)-([0-9]+)-([0-9]+)\\)$")
        set(version ${CMAKE_MATCH_1})
        set(distribution unstable)
        number_entry_days(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} days)
        math(EXPR seconds "${days} * 86400")
        number_entry_debian_date(${seconds} date)
      else()
        set(inside OFF)
        continue()
      endif()
      set(entry "number-entry (${version}) ${distribution}; urgency=medium\n\n")
    elseif(line MATCHES "^### ")
      set(inside OFF)
    elseif(inside AND line MATCHES "^- (.*)")
      string(APPEND entry "  * ${CMAKE_MATCH_1}\n")
    elseif(inside AND line MATCHES "^  (.*)")
      string(APPEND entry "    ${CMAKE_MATCH_1}\n")
    elseif(inside AND line MATCHES "^(.+)$")
      string(APPEND entry "  ${CMAKE_MATCH_1}\n")
    endif()
  endforeach()
  string(REGEX REPLACE "\n+$" "\n" changelog "${changelog}")
  set(${var} "${changelog}" PARENT_SCOPE)
endfunction()

# number_entry_packaging_changelog(SOURCE VAR): packaging/debian/changelog,
# with a development build's own entry on top.
function(number_entry_packaging_changelog source var)
  file(READ ${source}/packaging/debian/changelog changelog)
  if(NOT NUMBER_ENTRY_RELEASED)
    number_entry_development_entry(${NUMBER_ENTRY_VERSION}-${NUMBER_ENTRY_REVISION} entry)
    set(changelog "${entry}\n${changelog}")
  endif()
  set(${var} "${changelog}" PARENT_SCOPE)
endfunction()

# number_entry_rpm_changelog(DEBIAN VAR [FIRST]): a changelog in Debian's
# format, in RPM's, from its newest entry down to version FIRST. A version
# without a Debian revision takes the Release 1; the bugs an entry closes
# are Debian's, and stay out.
function(number_entry_rpm_changelog debian var)
  set(first "${ARGN}")
  string(REGEX REPLACE ";" "\\\\;" debian "${debian}")
  string(REPLACE "\n" ";" lines "${debian}")
  set(changelog "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^number-entry \\(([^)]+)\\)")
      set(version ${CMAKE_MATCH_1})
      if(NOT version MATCHES "-[0-9]+$")
        string(APPEND version "-1")
      endif()
      set(items "")
    elseif(line MATCHES "^  \\* (.*)")
      string(APPEND items "- ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^    (.*)")
      string(APPEND items "  ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^  (.*)")
      string(APPEND items "- ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^ -- ([^<]*[^< ]) <[^>]*>  ([A-Z][a-z][a-z]), ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
      set(heading "* ${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${CMAKE_MATCH_3} ${CMAKE_MATCH_5} ${CMAKE_MATCH_1} - ${version}")
      string(REGEX REPLACE "-[0-9]+$" "" upstream "${version}")
      if(first AND upstream VERSION_LESS first)
        break()
      endif()
      if(changelog)
        string(APPEND changelog "\n")
      endif()
      string(REGEX REPLACE " *\\(Closes: [^)]*\\)" "" items "${items}")
      string(APPEND changelog "${heading}\n${items}")
    endif()
  endforeach()
  string(REGEX REPLACE "\n$" "" changelog "${changelog}")
  set(${var} "${changelog}" PARENT_SCOPE)
endfunction()
