# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# cmake -DSOURCE=TREE -DOUTPUT=DIR -P source-packaging.cmake: writes
# DIR/debian/, the Debian source package's folder, and DIR/number-entry.spec,
# the RPM spec, from packaging/ and the facts of packaging-facts.cmake, for
# the tree's version (version.cmake). debian/ is packaging/debian/ but for
# the CPack packages' own files (copyright.in, made into copyright here, and
# the lintian overrides of the static program); its changelog, and the
# spec's, are the packaging history, with a development build's own entry
# on top.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/version.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/packaging-facts.cmake)
number_entry_version(${SOURCE})
set(debian ${OUTPUT}/debian)
file(REMOVE_RECURSE ${debian})
file(COPY ${SOURCE}/packaging/debian/ DESTINATION ${debian}
     USE_SOURCE_PERMISSIONS
     PATTERN copyright.in EXCLUDE
     PATTERN lintian-overrides EXCLUDE)
# debian/source/lintian-overrides is the source package's own, and stays.
file(COPY ${SOURCE}/packaging/debian/source/lintian-overrides DESTINATION ${debian}/source)
number_entry_packaging_changelog(${SOURCE} changelog)
file(WRITE ${debian}/changelog "${changelog}")

# The packaging, debian/, is the project's too: its years run from the
# project's first to that of the latest changelog entry, the packaging's
# latest change. (The CPack packages' copyright has no such stanza.)
file(STRINGS ${SOURCE}/LICENSE license_lines REGEX "^Copyright ")
string(REGEX REPLACE "^Copyright (\\(c\\) )?([0-9]+) (.*)$" "\\2" first_year "${license_lines}")
string(REGEX REPLACE "^Copyright (\\(c\\) )?([0-9]+) (.*)$" "\\3" holder "${license_lines}")
string(REGEX MATCH "\n -- [^\n]*  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] ([0-9]+) " trailer "${changelog}")
set(years ${first_year})
if(CMAKE_MATCH_1 GREATER first_year)
  set(years ${first_year}-${CMAKE_MATCH_1})
endif()
set(NUMBER_ENTRY_PACKAGING_STANZA "\nFiles: debian/*\nCopyright: ${years} ${holder}\nLicense: Expat\n")
number_entry_debian_copyright(${SOURCE} ${debian}/copyright)

number_entry_description(${SOURCE} summary NUMBER_ENTRY_DESCRIPTION)
number_entry_rpm_summary("${summary}" NUMBER_ENTRY_RPM_SUMMARY)
number_entry_rpm_changelog("${changelog}" NUMBER_ENTRY_CHANGELOG)
configure_file(${SOURCE}/packaging/rpm/number-entry.spec.in ${OUTPUT}/number-entry.spec @ONLY)
