# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The scripts that source this use what it sets.
# shellcheck disable=SC2034
# Sourced by scripts/test-fresh, from the checkout's top: a line per stage
# with its time, and the stopping of what a stage left running.
# children_cpu: sets cpu_seconds to the processor time, user and system, in
# whole seconds, of the children this shell has waited for so far: bash's
# times, written to a file, as in a pipe or a $(...) it would count that
# subshell's children instead.
children_cpu() {
  local file
  file=$(mktemp)
  times >"$file"
  cpu_seconds=$(awk 'NR == 2 { t = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] } printf "%d\n", t + 0.5 }' "$file")
  rm -f "$file"
}

# stage NAME COMMAND...: one stage, with a line as it starts and its time
# and processor time as it ends, each line led by the calling script's name;
# the times gather in timings, a line each. The command runs in a subshell
# of its own, which counts its processor time: this shell's count of its
# children would also take in the stages started beside it that end
# meanwhile. A failing command stops the caller, as under set -e.
timings=()
stage() {
  local name=$1 start=$SECONDS caller=${0##*/} cpu file status errexit=$-
  shift
  file=$(mktemp)
  echo "$caller: $name"
  # Not in a || or an if: there bash ignores set -e, even one set inside,
  # and a failing command would not stop a function.
  set +e
  (
    (set -e; "$@")
    status=$?
    children_cpu
    echo "$cpu_seconds" >"$file"
    exit "$status"
  )
  status=$?
  [[ $errexit != *e* ]] || set -e
  read -r cpu <"$file" || cpu=0
  rm -f "$file"
  ((status == 0)) || return "$status"
  timings+=("$(printf '%6d s  %6d s CPU  %s' $((SECONDS - start)) "$cpu" "$name")")
  echo "$caller: $name: $((SECONDS - start)) s, $cpu s of processor time"
}

# process_tree_stopped PID: stops the process PID and every process it
# started, children first.
process_tree_stopped() {
  local child
  for child in $(ps -o pid= --ppid "$1"); do process_tree_stopped "$child"; done
  kill "$1" 2>/dev/null || true
}
