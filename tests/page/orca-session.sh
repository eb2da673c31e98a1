#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# orca-session.sh URL LOG TREE, run under dbus-run-session: a display
# (Xvfb), the accessibility bus, Orca with its debug log in LOG and no
# synthesizer to reach (so it speaks nothing aloud, and logs each
# utterance as "SPEECH OUTPUT"), then orca-drive.mjs on URL in a Firefox
# on that display, which writes what the bus exposes of the memory
# pictures into TREE. Ends what it started.
set -euo pipefail
url=$1
log=$2
tree=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap stop EXIT
export XDG_RUNTIME_DIR=$work/run GNOME_ACCESSIBILITY=1
# The speech client finds no server there, and starts none.
export SPEECHD_ADDRESS=unix_socket:$work/no-speech-server
mkdir -m 700 "$XDG_RUNTIME_DIR"
display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
# Speech on, so that Orca forms each utterance; braille and sounds off.
mkdir "$work/prefs"
cat >"$work/prefs/user-settings.conf" <<'JSON'
{"general": {"enableSpeech": true, "enableBraille": false, "enableSound": false,
             "profile": ["Default", "default"], "activeProfile": ["Default", "default"],
             "startingProfile": ["Default", "default"]},
 "profiles": {"default": {"profile": ["Default", "default"]}},
 "keybindings": {}, "pronunciations": {}}
JSON
# Orca 43.1 (Debian 12) will not start while any other process of the
# same user is named orca (it asks pgrep -u UID -x orca), even one in
# another session on another display, as a test run beside this one has:
# run by the interpreter (orca-run.py, which also has its debug log
# written line by line), this one is named python3, so that others do not
# see it, and its pgrep finds none, so that it does not see them.
mkdir "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/pgrep"
chmod +x "$work/bin/pgrep"
PATH=$work/bin:$PATH /usr/bin/python3 "$here/orca-run.py" -u "$work/prefs" --debug-file="$log" >"$work/orca.log" 2>&1 &
pids+=($!)
# The page is driven only once Orca speaks: within orca_start seconds of
# its start, else this fails with what Orca did and said meanwhile.
orca_start=60
for ((tenth = 0; tenth < orca_start * 10; tenth++)); do
  grep -q "SPEECH OUTPUT: 'Screen reader on" "$log" 2>/dev/null && break
  kill -0 "${pids[-1]}" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q "SPEECH OUTPUT: 'Screen reader on" "$log" 2>/dev/null; then
  echo "orca-session: Orca did not say \"Screen reader on\" within $orca_start s; its debug log ends:"
  tail -n 15 "$log" 2>/dev/null || echo "(no debug log)"
  echo "orca-session: and it printed:"
  tail -n 15 "$work/orca.log"
  exit 1
fi
node "$here/orca-drive.mjs" "$url" "$tree"
