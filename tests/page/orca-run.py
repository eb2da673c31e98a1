#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
"""orca-run.py ARG...: Orca with ARGs, its debug log written line by line.
Orca 43.1 leaves its --debug-file to the default buffering, so that an
utterance such as "Screen reader on" reaches the file only once some
kilobytes follow it; orca-session.sh waits for it there."""
import builtins
import runpy
import shutil
import sys

opened = builtins.open


def line_buffered(file, mode='r', buffering=-1, *args, **kwargs):
    if buffering == -1 and 'b' not in mode and ('w' in mode or 'a' in mode):
        buffering = 1
    return opened(file, mode, buffering, *args, **kwargs)


builtins.open = line_buffered
orca = shutil.which('orca')
sys.argv = [orca, *sys.argv[1:]]
runpy.run_path(orca, run_name='__main__')
