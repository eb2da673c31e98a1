# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# The version of a tree, read from its one home: the top entry of
# CHANGELOG.md, "## 1.3.0 (2026-12-25)" once 1.3.0 is released,
# "## 1.4.0 (unreleased)" while 1.4.0 is being made. A tree whose top entry
# is unreleased is a development build, versioned
#   1.4.0~dev.YYYYMMDDHHMMSS.gCOMMIT        (the commit's time, UTC)
#   1.4.0~dev.YYYYMMDDHHMMSS.gCOMMIT.dirty.TREE   (with uncommitted changes)
# which sorts before 1.4.0 and after 1.3.0 in dpkg and rpm, and names the
# commit (and the changed tree), so that two different trees never give
# files of the same name. An unpacked source tarball has no git: it carries
# its version in .tarball-version, written by scripts/source-release. A
# tree that has neither (a forge's download of a branch, or a checkout on a
# machine without git) still builds, as 1.4.0~dev.unknown, and says so in
# one line; scripts/release refuses it.
#
# Included by CMakeLists.txt, which calls number_entry_version() before
# project(); `cmake -DSOURCE=TREE [-DPRINT=version|time|release|revision] -P
# cmake/version.cmake` prints one of the values (scripts/version,
# scripts/release-time).

# number_entry_version(SOURCE) sets, in the caller's scope:
#   NUMBER_ENTRY_RELEASE   the version's numbers, 1.4.0, for project()
#   NUMBER_ENTRY_VERSION   the version every file and package states
#   NUMBER_ENTRY_RELEASED  ON when the top entry is dated
#   NUMBER_ENTRY_MAN_VERSION  the version in the man pages' footer, which
#                          has room for 20 characters or so beside the
#                          date: a development build's is 1.4.0~dev
#   NUMBER_ENTRY_TIME      the release's time, seconds since 1970: the top
#                          entry's date at 00:00 UTC, or the commit's time
#                          (where the commit is unknown, CHANGELOG.md's
#                          file time, which a forge's download gives as
#                          the commit's)
#   NUMBER_ENTRY_COMMIT    the commit of a development build (its first 12
#                          hex digits), "unknown" where it cannot be known,
#                          or empty for a release
#   NUMBER_ENTRY_LATEST    the latest release, CHANGELOG.md's first dated
#                          entry: what users can download (empty before any)
#   NUMBER_ENTRY_REVISION  the packages' revision, Debian's -N and RPM's
#                          Release: the top entry of packaging/debian/changelog
#                          for a release, 1 for a development build
function(number_entry_version source)
  file(STRINGS ${source}/CHANGELOG.md top REGEX "^## " LIMIT_COUNT 1)
  if(NOT top MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\((unreleased|([0-9]+)-([0-9]+)-([0-9]+))\\)$")
    message(FATAL_ERROR "CHANGELOG.md's top entry is \"${top}\": it must be \"## X.Y.Z (YYYY-MM-DD)\" or \"## X.Y.Z (unreleased)\"")
  endif()
  set(release ${CMAKE_MATCH_1})
  set(commit "")
  if(NOT CMAKE_MATCH_2 STREQUAL "unreleased")
    set(released ON)
    set(version ${release})
    # The date at 00:00 UTC: CMake reads a date through a time stamp alone,
    # so it is counted from the days since 1970.
    number_entry_days(${CMAKE_MATCH_3} ${CMAKE_MATCH_4} ${CMAKE_MATCH_5} days)
    math(EXPR time "${days} * 86400")
  else()
    set(released OFF)
    number_entry_development_version(${source} ${release} version time commit)
  endif()

  # The packages' revision: for a release, packaging/debian/changelog's top
  # entry must be this version's.
  set(revision 1)
  if(released)
    file(STRINGS ${source}/packaging/debian/changelog debian_top REGEX "^number-entry " LIMIT_COUNT 1)
    if(NOT debian_top MATCHES "^number-entry \\(${release}-([0-9]+)\\) ")
      message(FATAL_ERROR "packaging/debian/changelog's top entry is \"${debian_top}\": a release of ${release} needs an entry for ${release}-N on top")
    endif()
    set(revision ${CMAKE_MATCH_1})
  endif()

  file(STRINGS ${source}/CHANGELOG.md latest REGEX "^## [0-9.]+ \\([0-9]+-[0-9]+-[0-9]+\\)$" LIMIT_COUNT 1)
  string(REGEX REPLACE "^## ([0-9.]+) .*" "\\1" latest "${latest}")

  set(NUMBER_ENTRY_LATEST "${latest}" PARENT_SCOPE)
  set(NUMBER_ENTRY_RELEASE ${release} PARENT_SCOPE)
  set(NUMBER_ENTRY_VERSION ${version} PARENT_SCOPE)
  if(released)
    set(NUMBER_ENTRY_MAN_VERSION ${version} PARENT_SCOPE)
  else()
    set(NUMBER_ENTRY_MAN_VERSION ${release}~dev PARENT_SCOPE)
  endif()
  set(NUMBER_ENTRY_RELEASED ${released} PARENT_SCOPE)
  set(NUMBER_ENTRY_TIME ${time} PARENT_SCOPE)
  set(NUMBER_ENTRY_COMMIT "${commit}" PARENT_SCOPE)
  set(NUMBER_ENTRY_REVISION ${revision} PARENT_SCOPE)
endfunction()

# number_entry_days(YEAR MONTH DAY VAR): the days from 1970-01-01 to that
# date (the proleptic Gregorian calendar's day count).
function(number_entry_days year month day var)
  set(y ${year})
  if(month LESS_EQUAL 2)
    math(EXPR y "${year} - 1")
  endif()
  math(EXPR era "${y} / 400")
  math(EXPR yoe "${y} - ${era} * 400")
  math(EXPR mp "(${month} + 9) % 12")
  math(EXPR doy "(153 * ${mp} + 2) / 5 + ${day} - 1")
  math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
  math(EXPR days "${era} * 146097 + ${doe} - 719468")
  set(${var} ${days} PARENT_SCOPE)
endfunction()

# number_entry_development_version(SOURCE RELEASE VERSION_VAR TIME_VAR
# COMMIT_VAR): a development build's version, time and commit, from git in
# a checkout, or from .tarball-version in an unpacked source tarball.
function(number_entry_development_version source release version_var time_var commit_var)
  find_program(NUMBER_ENTRY_GIT git)
  set(toplevel "")
  if(NUMBER_ENTRY_GIT AND EXISTS ${source}/.git)
    execute_process(COMMAND ${NUMBER_ENTRY_GIT} -C ${source} rev-parse --show-toplevel
                    OUTPUT_VARIABLE toplevel OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    file(REAL_PATH "${source}" source_path)
    if(toplevel)
      file(REAL_PATH "${toplevel}" toplevel)
    endif()
    if(NOT toplevel STREQUAL source_path)
      set(toplevel "")
    endif()
  endif()

  if(toplevel)
    execute_process(COMMAND ${NUMBER_ENTRY_GIT} -C ${source} log -1 --format=%H%n%ct
                    OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" head "${head}")
    list(GET head 0 full)
    list(GET head 1 time)
    # The commit by its first 12 hex digits, as the version and a tarball's
    # .tarball-version name it, so that both give the same files.
    string(SUBSTRING ${full} 0 12 commit)
    number_entry_format_time(${time} "%Y%m%d%H%M%S" stamp)
    set(version "${release}~dev.${stamp}.g${commit}")
    # Uncommitted changes to the tracked files: the tree they make, hashed
    # by git from a copy of the index, names them.
    execute_process(COMMAND ${NUMBER_ENTRY_GIT} -C ${source} status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE changes COMMAND_ERROR_IS_FATAL ANY)
    if(changes)
      string(RANDOM LENGTH 12 scratch_name)
      execute_process(COMMAND ${NUMBER_ENTRY_GIT} -C ${source} rev-parse --path-format=absolute
                              --git-path index --git-path number-entry-index-${scratch_name}
                      OUTPUT_VARIABLE paths OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      string(REPLACE "\n" ";" paths "${paths}")
      list(GET paths 0 index)
      list(GET paths 1 scratch)
      file(COPY_FILE ${index} ${scratch})
      execute_process(COMMAND ${CMAKE_COMMAND} -E env GIT_INDEX_FILE=${scratch} ${NUMBER_ENTRY_GIT} -C ${source} add -u
                      COMMAND_ERROR_IS_FATAL ANY)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env GIT_INDEX_FILE=${scratch} ${NUMBER_ENTRY_GIT} -C ${source} write-tree
                      OUTPUT_VARIABLE tree OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      file(REMOVE ${scratch})
      string(SUBSTRING ${tree} 0 12 tree)
      string(APPEND version ".dirty.${tree}")
    endif()
  elseif(EXISTS ${source}/.tarball-version)
    file(STRINGS ${source}/.tarball-version version LIMIT_COUNT 1)
    string(REGEX REPLACE "[.]" "\\\\." release_pattern "${release}")
    if(NOT version MATCHES "^${release_pattern}~dev\\.([0-9]+)\\.g([0-9a-f]+)(\\.dirty\\.[0-9a-f]+)?$")
      message(FATAL_ERROR ".tarball-version holds \"${version}\", not a development version of ${release}, CHANGELOG.md's top entry")
    endif()
    set(commit ${CMAKE_MATCH_2})
    number_entry_stamp_time(${CMAKE_MATCH_1} time)
  else()
    set(version "${release}~dev.unknown")
    set(commit unknown)
    file(TIMESTAMP ${source}/CHANGELOG.md time "%s" UTC)
    message(NOTICE "number-entry: no git checkout and no .tarball-version, so the commit is unknown: building ${version}")
  endif()
  set(${version_var} ${version} PARENT_SCOPE)
  set(${time_var} ${time} PARENT_SCOPE)
  set(${commit_var} ${commit} PARENT_SCOPE)
endfunction()

# number_entry_format_time(SECONDS FORMAT VAR): the time, in UTC, as
# string(TIMESTAMP) formats it. CMake reads a given time only from
# SOURCE_DATE_EPOCH, which is set for the call and then put back as it was
# (unset where it was: an empty one makes binutils complain).
function(number_entry_format_time seconds format var)
  set(saved "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} ${seconds})
  string(TIMESTAMP text "${format}" UTC)
  if(saved STREQUAL "")
    unset(ENV{SOURCE_DATE_EPOCH})
  else()
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
  endif()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# number_entry_stamp_seconds(VAR): the time that a packaging step stamps
# and signs with: SOURCE_DATE_EPOCH, which scripts/release sets to the
# release's time, or else now.
function(number_entry_stamp_seconds var)
  if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(${var} $ENV{SOURCE_DATE_EPOCH} PARENT_SCOPE)
  else()
    string(TIMESTAMP now "%s" UTC)
    set(${var} ${now} PARENT_SCOPE)
  endif()
endfunction()

# number_entry_stamp_time(YYYYMMDDHHMMSS VAR): the seconds since 1970.
function(number_entry_stamp_time stamp var)
  if(NOT stamp MATCHES "^([0-9][0-9][0-9][0-9])([0-9][0-9])([0-9][0-9])([0-9][0-9])([0-9][0-9])([0-9][0-9])$")
    message(FATAL_ERROR "${stamp} is no YYYYMMDDHHMMSS time")
  endif()
  foreach(i RANGE 1 6)
    set(part${i} ${CMAKE_MATCH_${i}})
  endforeach()
  foreach(i RANGE 1 6)
    string(REGEX REPLACE "^0([0-9])" "\\1" part${i} "${part${i}}")
  endforeach()
  number_entry_days(${part1} ${part2} ${part3} days)
  math(EXPR seconds "${days} * 86400 + ${part4} * 3600 + ${part5} * 60 + ${part6}")
  set(${var} ${seconds} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DEFINED PRINT)
    set(PRINT version)
  endif()
  number_entry_version(${SOURCE})
  # PRINT names one of the values: version, time, release, latest, man,
  # revision or released.
  string(TOUPPER "${PRINT}" name)
  if(name STREQUAL "MAN")
    set(name MAN_VERSION)
  endif()
  if(NOT PRINT MATCHES "^(version|time|release|latest|man|revision|released)$")
    message(FATAL_ERROR "PRINT=${PRINT}: version, time, release, latest, man, revision or released")
  endif()
  set(value "${NUMBER_ENTRY_${name}}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${value}")
endif()
