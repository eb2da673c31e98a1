# Packages of this build, made by cpack in the build tree: a .tar.gz and a
# .deb of a Linux build, a .zip of a Windows one. NUMBER_ENTRY_PLATFORM names
# the build in the archive names, NUMBER_ENTRY_DEB_ARCH is its Debian
# architecture.
set(NUMBER_ENTRY_PLATFORM "" CACHE STRING "Platform in the package names, such as linux-x86_64")
set(NUMBER_ENTRY_DEB_ARCH "" CACHE STRING "Debian architecture of the .deb, such as amd64")

set(CPACK_PACKAGE_NAME number-entry)
set(CPACK_PACKAGE_VENDOR "The number-entry project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console dialogue that reads numbers into one 4 GiB block")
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
endif()

# Debian: the program under /usr, the man page compressed, no dependencies
# (the released programs are static).
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${NUMBER_ENTRY_DEB_ARCH})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The number-entry project")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/compress-man-page.cmake)

include(CPack)
