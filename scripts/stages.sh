# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The scripts that source this use what it sets.
# shellcheck disable=SC2034
# Sourced by the test commands (scripts/test-*), from the checkout's top.
# stage NAME COMMAND...: one stage, with a line as it starts and its time as
# it ends, each line led by the calling script's name; the times gather in
# timings, a line each.
timings=()
stage() {
  local name=$1 start=$SECONDS caller=${0##*/}
  shift
  echo "$caller: $name"
  "$@"
  timings+=("$(printf '%6d s  %s' $((SECONDS - start)) "$name")")
  echo "$caller: $name: $((SECONDS - start)) s"
}

# build_platform NAME: the row's program, with the platform preset, into build/NAME/.
build_platform() {
  NUMBER_ENTRY_PLATFORM=$1 cmake --preset platform >/dev/null
  NUMBER_ENTRY_PLATFORM=$1 cmake --build --preset platform -j "$(nproc)"
}

# tests_of NAME...: the all-builds tree, and its tests named after the rows NAME.
tests_of() {
  cmake --preset all-builds >/dev/null
  cmake --build --preset all-builds -j "$(nproc)"
  ctest --preset all-builds -j "$(nproc)" -R "^($(IFS='|'; echo "$*"))\\."
}
