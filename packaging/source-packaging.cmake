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
number_entry_debian_copyright(${SOURCE} ${debian}/copyright)

number_entry_packaging_changelog(${SOURCE} changelog)
file(WRITE ${debian}/changelog "${changelog}")

number_entry_description(${SOURCE} summary NUMBER_ENTRY_DESCRIPTION)
number_entry_rpm_summary("${summary}" NUMBER_ENTRY_RPM_SUMMARY)
number_entry_rpm_changelog("${changelog}" NUMBER_ENTRY_CHANGELOG)
configure_file(${SOURCE}/packaging/rpm/number-entry.spec.in ${OUTPUT}/number-entry.spec @ONLY)
