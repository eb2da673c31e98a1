# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Packages of this build, made by cpack in the build tree. The build's row of
# platforms.txt (platform_* of CMakeLists.txt) gives them: its archive, a
# .tar.gz or a .zip, and a .deb and an .rpm where it names their architectures.

set(CPACK_PACKAGE_NAME number-entry)
set(CPACK_PACKAGE_VERSION ${NUMBER_ENTRY_VERSION})
set(CPACK_PACKAGE_VENDOR "The number-entry project")
include(${CMAKE_CURRENT_LIST_DIR}/packaging-facts.cmake)
# The summary and the description are Debian's control file's.
number_entry_description(${PROJECT_SOURCE_DIR} CPACK_PACKAGE_DESCRIPTION_SUMMARY CPACK_PACKAGE_DESCRIPTION)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${NUMBER_ENTRY_VERSION}-${NUMBER_ENTRY_PLATFORM})

set(CPACK_GENERATOR "")
if(NOT NUMBER_ENTRY_PLATFORM)
  # A build for no row: an archive and a Debian package for the host.
  set(CPACK_GENERATOR TGZ DEB)
elseif(platform_ARCHIVE STREQUAL "tar.gz")
  list(APPEND CPACK_GENERATOR TGZ)
elseif(platform_ARCHIVE STREQUAL "zip")
  list(APPEND CPACK_GENERATOR ZIP)
endif()
if(platform_DEB)
  list(APPEND CPACK_GENERATOR DEB)
endif()
if(platform_RPM)
  list(APPEND CPACK_GENERATOR RPM)
endif()
# The Debian and RPM packages ship the man pages, English and Polish,
# compressed, and the Debian one takes Debian's own files (see
# stage-package.cmake); a Windows zip's program is signed when the release
# signs (sign-windows-package.cmake); then every staged file takes the
# release's time.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/stage-package.cmake)
if(WIN32)
  list(APPEND CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/windows/sign-windows-package.cmake)
endif()
list(APPEND CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/pin-file-times.cmake)

# Debian: the program under /usr, no dependencies (the released programs are
# static).
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${platform_DEB})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# No public contact address exists yet, so the Maintainer is a name alone
# (lintian: malformed-contact).
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The number-entry project")

# Debian's files in /usr/share/doc/number-entry: the machine-readable
# copyright file, made from LICENSE; the changelog in Debian's format, of
# the upstream news (CHANGELOG.md), as a package whose version has no
# revision carries it (gzipped when staged); and, in
# /usr/share/lintian/overrides, the tags the package carries on purpose.
set(debian_sources ${PROJECT_SOURCE_DIR}/packaging/debian)
number_entry_debian_copyright(${PROJECT_SOURCE_DIR} debian/copyright)
number_entry_upstream_changelog(${PROJECT_SOURCE_DIR} upstream_changelog)
file(WRITE ${PROJECT_BINARY_DIR}/debian/changelog "${upstream_changelog}")
set(CPACK_NUMBER_ENTRY_DEBIAN_FILES
  ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog ${debian_sources}/lintian-overrides)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE ${debian_sources}/copyright.in ${debian_sources}/control)

# RPM: the same files, owning none of the system's folders, not relocatable,
# with no Requires beyond rpmlib's own. The build time, the files' times and
# the build host are pinned, so that a release of one commit gives the same
# bytes, and no build-id links are added for the stripped program. The
# packager is the project, as the vendor (rpm takes it from %packager).
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_ARCHITECTURE ${platform_RPM})
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
number_entry_rpm_summary("${CPACK_PACKAGE_DESCRIPTION_SUMMARY}" CPACK_RPM_PACKAGE_SUMMARY)
# Its licence, in SPDX: the program's, and, for a static program, those of
# what its toolchain's libraries put into it (packaging/third-party.txt).
set(rpm_licences MIT)
if(NUMBER_ENTRY_STATIC AND platform_SYSTEM)
  file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/third-party.txt third_party REGEX "^${platform_SYSTEM} [|]")
  foreach(row IN LISTS third_party)
    string(REGEX REPLACE "^.*[|] *" "" licence "${row}")
    list(APPEND rpm_licences "${licence}")
  endforeach()
  list(REMOVE_DUPLICATES rpm_licences)
endif()
list(JOIN rpm_licences " AND " CPACK_RPM_PACKAGE_LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/third-party.txt)
set(CPACK_RPM_PACKAGE_GROUP "Applications/System")
set(CPACK_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
  /usr/share/man /usr/share/man/man1 /usr/share/man/pl /usr/share/man/pl/man1)
# Its changelog is the upstream news too, in RPM's format, from the first
# release that had RPM packages.
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/rpm-changelog)
number_entry_rpm_changelog("${upstream_changelog}" rpm_changelog 1.1.0)
file(WRITE ${CPACK_RPM_CHANGELOG_FILE} "${rpm_changelog}\n")
set(CPACK_RPM_SPEC_MORE_DEFINE [[
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _buildhost number-entry
%define packager The number-entry project
%define _build_id_links none]])

include(CPack)
