# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# cmake -DPROGRAM=EXE -DSTRIP=TOOL -DDOCUMENTS=LIST -DSTAGE=DIR -DWXS=FILE
#       -DARCH=x64|x86 -DOUTPUT=MSI -DPACKAGE_CODE=UUID -DSUBJECT=TEXT
#       -P make-msi.cmake:
# the installer's build step (packaging/windows/windows-installer.cmake). It stages the
# program, stripped and, when the release signs, signed
# (packaging/windows/authenticode.cmake), and the documents, each with the release's
# time (SOURCE_DATE_EPOCH, or now), and runs wixl on WXS there, with the
# staged files' size for installed apps, then sets the summary
# information's package code, which wixl draws at random, checks the tables
# against WXS (packaging/windows/check-msi-tables.cmake) and signs the MSI. Both run
# with the clock frozen at that time (faketime -f; without -f the clock runs
# on from it, and a run that crosses a second stamps the next one), as wixl
# stamps the package with the time it runs: so one tree gives the same bytes
# every time.
cmake_minimum_required(VERSION 3.25)
foreach(tool wixl msibuild faketime)
  find_program(${tool}_program ${tool} REQUIRED)
endforeach()
# The summary information's platform and language.
if(ARCH STREQUAL "x64")
  set(template "x64;1033")
else()
  set(template "Intel;1033")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/version.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/authenticode.cmake)
number_entry_stamp_seconds(seconds)
include(${CMAKE_CURRENT_LIST_DIR}/check-msi-tables.cmake)
number_entry_format_time(${seconds} "%Y-%m-%d %H:%M:%S" clock)
set(ENV{TZ} UTC)

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
execute_process(COMMAND ${STRIP} -o ${STAGE}/number-entry.exe ${PROGRAM} COMMAND_ERROR_IS_FATAL ANY)
number_entry_authenticode(${STAGE}/number-entry.exe)
string(REPLACE "|" ";" documents "${DOCUMENTS}")
file(COPY ${documents} DESTINATION ${STAGE})
file(GLOB staged ${STAGE}/*)
execute_process(COMMAND touch -d "@${seconds}" ${staged} COMMAND_ERROR_IS_FATAL ANY)
# The installed files' size in KiB, rounded up, for installed apps (ARPSIZE);
# the icon is kept by Windows Installer, not in the folder.
set(bytes 0)
foreach(file IN LISTS staged)
  if(NOT file MATCHES "[.]ico$")
    file(SIZE ${file} size)
    math(EXPR bytes "${bytes} + ${size}")
  endif()
endforeach()
math(EXPR kilobytes "(${bytes} + 1023) / 1024")

file(REMOVE ${OUTPUT})
execute_process(COMMAND ${faketime_program} -f "${clock}" ${wixl_program} -a ${ARCH} -D Kilobytes=${kilobytes}
                        -o ${OUTPUT} ${WXS}
                WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${faketime_program} -f "${clock}" ${msibuild_program} ${OUTPUT}
                        -s "${SUBJECT}" "the number-entry authors" "${template}" "{${PACKAGE_CODE}}"
                COMMAND_ERROR_IS_FATAL ANY)
number_entry_check_msi_tables(${WXS} ${OUTPUT})
number_entry_authenticode(${OUTPUT})
