#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# orca-session.sh URL LOG, run under dbus-run-session: a display (Xvfb), the
# accessibility bus, Orca with its debug log in LOG and no synthesizer to
# reach (so it speaks nothing aloud, and logs each utterance as
# "SPEECH OUTPUT"), then orca-drive.mjs on URL in a Firefox on that
# display. Ends what it started.
set -euo pipefail
url=$1
log=$2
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
orca -u "$work/prefs" --debug-file="$log" >"$work/orca.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q "SPEECH OUTPUT: 'Screen reader on" "$log" 2>/dev/null && break; sleep 0.1; done
node "$here/orca-drive.mjs" "$url"
