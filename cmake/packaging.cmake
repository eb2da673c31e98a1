# Packages of this build, made by cpack in the build tree. The build's row of
# platforms.txt (platform_* of CMakeLists.txt) gives them: its archive, a
# .tar.gz or a .zip, and a .deb and an .rpm where it names their architectures.

set(CPACK_PACKAGE_NAME number-entry)
set(CPACK_PACKAGE_VENDOR "The number-entry project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console dialogue that reads numbers into one block of 4 GiB less 4 bytes")
set(CPACK_PACKAGE_DESCRIPTION [[
number-entry asks, in Polish, how many numbers the user wants to enter,
reads that count, then asks the heap for one block of 4,294,967,292 bytes
of 32-bit integers, whatever the count. If the block is refused it prints
one failure line; otherwise it reads the announced numbers, printing a
fixed line before each. A 32-bit process is always refused the block; a
64-bit one usually gets it.]])
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${NUMBER_ENTRY_PLATFORM})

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
# The Debian and RPM packages ship the man page compressed; then every staged
# file takes the release's time.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/compress-man-page.cmake
                            ${CMAKE_CURRENT_LIST_DIR}/pin-file-times.cmake)

# Debian: the program under /usr, no dependencies (the released programs are
# static).
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${platform_DEB})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The number-entry project")

# RPM: the same files, owning none of the system's folders, not relocatable,
# with no Requires beyond rpmlib's own. The build time, the files' times and
# the build host are pinned, so that a release of one commit gives the same
# bytes, and no build-id links are added for the stripped program.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_ARCHITECTURE ${platform_RPM})
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_PACKAGE_LICENSE "No licence chosen")
set(CPACK_RPM_PACKAGE_GROUP "Applications/System")
set(CPACK_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
  /usr/share/man /usr/share/man/man1)
string(TIMESTAMP NUMBER_ENTRY_RPM_DATE "%a %b %d %Y" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/rpm-changelog.in rpm-changelog @ONLY)
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/rpm-changelog)
set(CPACK_RPM_SPEC_MORE_DEFINE [[
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _buildhost number-entry
%define _build_id_links none]])

include(CPack)
