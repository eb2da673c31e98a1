# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The scripts that source this use what it sets.
# shellcheck disable=SC2034
# Sourced by the test commands (scripts/test-*), from the checkout's top.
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

# side_by_side [--lower] NAME COMMAND...: a stage started in the
# background, its output into build/stage-logs/NAME.log, while the caller
# goes on; the stages started so are awaited by stages_awaited. For stages
# that read what earlier ones made and write only their own files. With
# --lower, at a lower priority (nice 10): for builds, beside stages whose
# tests wait on time (the browsers, wine). COMMAND may be a function.
declare -A side_pids=() side_began=() side_logs=() side_names=()
side_by_side() {
  local lower=false
  [[ $1 != --lower ]] || { lower=true; shift; }
  local name=$1 caller=${0##*/}
  shift
  mkdir -p build/stage-logs
  echo "$caller: $name: started beside the others"
  local log=build/stage-logs/${name//[^A-Za-z0-9._-]/_}
  (
    ! $lower || renice -n 10 -p "$BASHPID" >/dev/null
    # Its own subshell, so that a function stops at its first failing
    # command, as under set -e it would in the foreground.
    set +e
    (set -e; "$@")
    status=$?
    children_cpu
    echo "$cpu_seconds $SECONDS" >"$log.cpu"
    exit "$status"
  ) >"$log.log" 2>&1 &
  side_pids[$name]=$!
  side_names[$!]=$name
  side_logs[$name]=$log
  side_began[$name]=$SECONDS
}

# stages_awaited [NAME...]: waits for the stages NAME that side_by_side
# started, or for every one; as each ends, its output, and its time among
# the timings. Fails, naming them, if any failed.
stages_awaited() {
  local caller=${0##*/} pid name other status log cpu ended took failed=() awaited=("$@")
  ((${#awaited[@]})) || awaited=("${!side_pids[@]}")
  while ((${#awaited[@]})); do
    local pids=()
    for name in "${awaited[@]}"; do pids+=("${side_pids[$name]}"); done
    status=0
    wait -n -p pid "${pids[@]}" || status=$?
    name=${side_names[$pid]}
    log=${side_logs[$name]}
    read -r cpu ended <"$log.cpu" || { cpu=0 ended=$SECONDS; }
    took=$((ended - side_began[$name]))
    echo "$caller: $name: its output"
    cat "$log.log"
    timings+=("$(printf '%6d s  %6d s CPU  %s' "$took" "$cpu" "$name")")
    if ((status == 0)); then
      echo "$caller: $name: $took s, $cpu s of processor time"
    else
      echo "$caller: $name: FAILED (exit $status) after $took s"
      failed+=("$name")
    fi
    unset "side_pids[$name]" "side_names[$pid]" "side_logs[$name]" "side_began[$name]"
    local left=()
    for other in "${awaited[@]}"; do [[ $other == "$name" ]] || left+=("$other"); done
    awaited=("${left[@]}")
  done
  ((${#failed[@]} == 0)) || { echo "$caller: failed: ${failed[*]}"; return 1; }
}

# release_checks DIST CHECK...: the checks tests/release/CHECK of the
# release in DIST, side by side, those that build the project again (a
# second release, the source packages) at a lower priority; and awaits them.
release_checks() {
  local dist=$1 check
  shift
  for check in "$@"; do
    case $check in
      check-second-release | check-source-packages) side_by_side --lower "$check" bash "tests/release/$check" "$dist" ;;
      *) side_by_side "$check" bash "tests/release/$check" "$dist" ;;
    esac
  done
  stages_awaited "$@"
}

# side_stages_stopped: stops the stages still running, each with every
# process it started; for an EXIT trap, so that a failed command leaves
# nothing running behind it.
side_stages_stopped() {
  local pid
  for pid in "${side_pids[@]}"; do process_tree_stopped "$pid"; done
}
process_tree_stopped() {
  local child
  for child in $(ps -o pid= --ppid "$1"); do process_tree_stopped "$child"; done
  kill "$1" 2>/dev/null || true
}
trap side_stages_stopped EXIT
