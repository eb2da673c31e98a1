# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# The Windows installer of this build, number-entry-VERSION-PLATFORM.msi,
# made by wixl (Debian's package wixl) from packaging/windows/number-entry.wxs.in
# and the files the zip holds, the program stripped as CPack strips it
# (packaging/windows/make-msi.cmake): `cmake --build TREE --target msi`. Included by
# CMakeLists.txt for a row whose installer is msi; the launcher,
# number-entry-console.cmd, is every Windows build's, in the zip too.
#
# Its identities are fixed where Windows needs them fixed and derived where
# it needs them new, so that a second release gives the same bytes:
# - the UpgradeCode, one for each architecture, never changes: an install
#   of any version replaces any other (a major upgrade);
# - the ProductCode and the PackageCode are name-based UUIDs of the version
#   and the platform: new for each version, the same for the same one;
# - each component's GUID is fixed for its architecture.
# Windows Installer compares versions by their three numbers, so a
# development build's ProductVersion is its release's numbers, and the
# upgrade covers every version below the next patch release: development
# builds of one release replace each other, and the release replaces them.
# The two architectures are two products, each named by its width, so that
# both install side by side on a 64-bit Windows.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(msi_arch x64)
  set(NUMBER_ENTRY_MSI_NAME "number-entry (64-bit)")
  set(NUMBER_ENTRY_MSI_WIN64 yes)
  set(NUMBER_ENTRY_MSI_PROGRAM_FILES ProgramFiles64Folder)
  set(NUMBER_ENTRY_MSI_SYSTEM_FOLDER System64Folder)
  set(NUMBER_ENTRY_MSI_UPGRADE_CODE 263BABED-59E3-4B87-B89E-EB39F331ED34)
  set(NUMBER_ENTRY_MSI_GUID_PROGRAM 7581505E-F18C-4EA9-8CAA-0D80D6C95ED6)
  set(NUMBER_ENTRY_MSI_GUID_LAUNCHER 9292EE55-8E46-45E6-ACA2-669B35900AFB)
  set(NUMBER_ENTRY_MSI_GUID_DOCUMENTS 4280EC44-4A59-4236-BDA4-1681C1F4AD7B)
  set(NUMBER_ENTRY_MSI_GUID_SHORTCUTS 391E56CE-66B2-4F20-A26A-766766BBA004)
  set(NUMBER_ENTRY_MSI_GUID_FOLDER 33E8A0FC-7A74-4CFB-B310-E869E7C2B971)
else()
  set(msi_arch x86)
  set(NUMBER_ENTRY_MSI_NAME "number-entry (32-bit)")
  set(NUMBER_ENTRY_MSI_WIN64 no)
  set(NUMBER_ENTRY_MSI_PROGRAM_FILES ProgramFilesFolder)
  set(NUMBER_ENTRY_MSI_SYSTEM_FOLDER SystemFolder)
  set(NUMBER_ENTRY_MSI_UPGRADE_CODE 8D9D68DF-1A0D-4F39-8586-C2567D40D475)
  set(NUMBER_ENTRY_MSI_GUID_PROGRAM E8E0B5BA-901F-4380-9E00-98E2FA3C5C22)
  set(NUMBER_ENTRY_MSI_GUID_LAUNCHER 6D6B07AB-A16A-4741-B0BC-C48302584FF3)
  set(NUMBER_ENTRY_MSI_GUID_DOCUMENTS 033116F9-4459-4C40-B710-10F4CC900843)
  set(NUMBER_ENTRY_MSI_GUID_SHORTCUTS 4AB8B4A6-D259-4B62-A2F4-D01D2CD3A073)
  set(NUMBER_ENTRY_MSI_GUID_FOLDER 1919E245-1A42-415A-962F-EAC87E89F1BF)
endif()
# The namespace of the name-based codes.
set(msi_namespace C9DD92E5-6C5D-4D43-B7C3-E894A38EAD17)
string(UUID NUMBER_ENTRY_MSI_PRODUCT_CODE NAMESPACE ${msi_namespace}
       NAME "product ${NUMBER_ENTRY_VERSION} ${NUMBER_ENTRY_PLATFORM}" TYPE SHA1 UPPER)
string(UUID NUMBER_ENTRY_MSI_PACKAGE_CODE NAMESPACE ${msi_namespace}
       NAME "package ${NUMBER_ENTRY_VERSION} ${NUMBER_ENTRY_PLATFORM}" TYPE SHA1 UPPER)
set(NUMBER_ENTRY_MSI_VERSION ${NUMBER_ENTRY_RELEASE})
math(EXPR next_patch "${PROJECT_VERSION_PATCH} + 1")
set(NUMBER_ENTRY_MSI_NEXT_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${next_patch})
set(NUMBER_ENTRY_MSI_COMMENTS "Free software under the MIT licence (LICENSE.txt). A console dialogue in Polish.")
set(NUMBER_ENTRY_MSI_STAGE ${PROJECT_BINARY_DIR}/msi-stage)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/number-entry.wxs.in number-entry.wxs @ONLY)

set(msi ${PROJECT_BINARY_DIR}/number-entry-${NUMBER_ENTRY_VERSION}-${NUMBER_ENTRY_PLATFORM}.msi)
set(staged_documents README.txt README.pl.txt CHANGELOG.txt LICENSE.txt THIRD-PARTY-NOTICES.txt number-entry-console.cmd)
list(TRANSFORM staged_documents PREPEND ${PROJECT_BINARY_DIR}/ OUTPUT_VARIABLE documents)
# The icon, for the Start menu and installed apps: the program's own.
list(APPEND documents ${PROJECT_SOURCE_DIR}/packaging/windows/number-entry.ico)
string(REPLACE ";" "|" documents_argument "${documents}")
set(documents_made ${documents})
list(FILTER documents_made EXCLUDE REGEX "/THIRD-PARTY-NOTICES\\.txt$")
add_custom_command(OUTPUT ${msi}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:number-entry> -DSTRIP=${CMAKE_STRIP}
          -DDOCUMENTS=${documents_argument} -DSTAGE=${NUMBER_ENTRY_MSI_STAGE}
          -DWXS=${PROJECT_BINARY_DIR}/number-entry.wxs -DARCH=${msi_arch} -DOUTPUT=${msi}
          -DPACKAGE_CODE=${NUMBER_ENTRY_MSI_PACKAGE_CODE}
          "-DSUBJECT=number-entry ${NUMBER_ENTRY_VERSION} (${NUMBER_ENTRY_PLATFORM})"
          -P ${CMAKE_CURRENT_LIST_DIR}/make-msi.cmake
  DEPENDS number-entry ${documents_made} ${PROJECT_BINARY_DIR}/number-entry.wxs ${CMAKE_CURRENT_LIST_DIR}/make-msi.cmake
          ${CMAKE_CURRENT_LIST_DIR}/authenticode.cmake
  VERBATIM)
add_custom_target(msi DEPENDS ${msi})
# The notices, among the documents, are written by a target of their own.
add_dependencies(msi third-party-notices)
