# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# number_entry_authenticode(FILE): signs FILE, a Windows program or
# installer, in place with an Authenticode signature (osslsigncode), by the
# certificate and key of the PKCS#12 file that the environment's
# NUMBER_ENTRY_AUTHENTICODE names, its passphrase read from the file that
# NUMBER_ENTRY_AUTHENTICODE_PASSPHRASE names, if any, as scripts/release
# --sign-windows and --sign-windows-passphrase set them; nothing when the
# first names none. The signing time is the release's
# (SOURCE_DATE_EPOCH, or now), and no time-stamp server is asked, so that
# one tree signed with one certificate gives the same bytes every time.
# Included by packaging/windows/make-msi.cmake and by packaging/windows/sign-windows-package.cmake,
# CPack's step that signs the zip's program.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/version.cmake)
function(number_entry_authenticode file)
  set(pkcs12 "$ENV{NUMBER_ENTRY_AUTHENTICODE}")
  if(pkcs12 STREQUAL "")
    return()
  endif()
  find_program(osslsigncode_program osslsigncode REQUIRED)
  set(passphrase "")
  if(NOT "$ENV{NUMBER_ENTRY_AUTHENTICODE_PASSPHRASE}" STREQUAL "")
    set(passphrase -readpass "$ENV{NUMBER_ENTRY_AUTHENTICODE_PASSPHRASE}")
  endif()
  number_entry_stamp_seconds(seconds)
  file(REMOVE ${file}.signed)
  execute_process(COMMAND ${osslsigncode_program} sign -pkcs12 ${pkcs12} ${passphrase} -h sha256 -n number-entry
                          -time ${seconds} -in ${file} -out ${file}.signed
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(RENAME ${file}.signed ${file})
endfunction()
