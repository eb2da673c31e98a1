# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# cmake -DSOURCE=TREE -DOUTPUT=DIR -DVERSION=V -P source-packaging.cmake:
# writes DIR/debian/, the Debian source package's folder, and
# DIR/number-entry.spec, the RPM spec, from packaging/ and the facts of
# packaging-facts.cmake. debian/ is packaging/debian/ but for the CPack
# packages' own files (copyright.in, made into copyright here, and the
# lintian overrides of the static program), with each changelog version
# given its Debian revision, -1, as the RPMs have it.
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/packaging-facts.cmake)
set(debian ${OUTPUT}/debian)
file(REMOVE_RECURSE ${debian})
file(COPY ${SOURCE}/packaging/debian/ DESTINATION ${debian}
     USE_SOURCE_PERMISSIONS
     PATTERN copyright.in EXCLUDE
     PATTERN lintian-overrides EXCLUDE)
# debian/source/lintian-overrides is the source package's own, and stays.
file(COPY ${SOURCE}/packaging/debian/source/lintian-overrides DESTINATION ${debian}/source)
number_entry_debian_copyright(${SOURCE} ${debian}/copyright)

file(READ ${SOURCE}/packaging/debian/changelog changelog)
string(REGEX MATCH "^number-entry \\(([^)]+)\\)" top "${changelog}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "packaging/debian/changelog has no entry for ${VERSION} on top")
endif()
string(REGEX REPLACE "(^|\n)number-entry \\(([^)-]+)\\)" "\\1number-entry (\\2-1)" changelog "${changelog}")
file(WRITE ${debian}/changelog "${changelog}")

number_entry_description(${SOURCE} NUMBER_ENTRY_SUMMARY NUMBER_ENTRY_DESCRIPTION)
number_entry_rpm_changelog(${SOURCE}/packaging/debian/changelog ${OUTPUT}/rpm-changelog)
file(READ ${OUTPUT}/rpm-changelog NUMBER_ENTRY_CHANGELOG)
file(REMOVE ${OUTPUT}/rpm-changelog)
string(REGEX REPLACE "\n$" "" NUMBER_ENTRY_CHANGELOG "${NUMBER_ENTRY_CHANGELOG}")
set(NUMBER_ENTRY_VERSION ${VERSION})
configure_file(${SOURCE}/packaging/rpm/number-entry.spec.in ${OUTPUT}/number-entry.spec @ONLY)
