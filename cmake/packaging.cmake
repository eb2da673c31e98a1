# Packages of this build, made by cpack in the build tree. NUMBER_ENTRY_PLATFORM
# names the build's row in platforms.txt, which gives the packages: a .tar.gz,
# a .deb and, where the row has an RPM architecture, an .rpm of a Linux build;
# a .zip of a Windows one.
set(NUMBER_ENTRY_PLATFORM "" CACHE STRING "This build's platform in platforms.txt, such as linux-x86_64")
if(NUMBER_ENTRY_PLATFORM)
  number_entry_platform(${NUMBER_ENTRY_PLATFORM} platform)
endif()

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

if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ DEB)
  if(platform_RPM)
    list(APPEND CPACK_GENERATOR RPM)
  endif()
endif()
# The Debian and RPM packages ship the man pages, English and Polish, compressed.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/compress-man-page.cmake)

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
  /usr/share/man /usr/share/man/man1 /usr/share/man/pl /usr/share/man/pl/man1)
string(TIMESTAMP NUMBER_ENTRY_RPM_DATE "%a %b %d %Y" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/rpm-changelog.in rpm-changelog @ONLY)
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/rpm-changelog)
set(CPACK_RPM_SPEC_MORE_DEFINE [[
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _buildhost number-entry
%define _build_id_links none]])

include(CPack)
