# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the release checks: check NAME COMMAND... runs one check and
# prints a line for it; a failing check shows what its command printed.
# passed and failed count them.
passed=0
failed=0
check() {
  local name=$1 output
  shift
  if output=$("$@" 2>&1); then
    echo "ok - $name"
    passed=$((passed + 1))
  else
    echo "FAIL - $name"
    # shellcheck disable=SC2001 # indents every line
    [[ -n $output ]] && sed 's/^/    /' <<<"$output"
    failed=$((failed + 1))
  fi
}
