#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
"""atspi-text.py APP NAME...: what the accessibility bus exposes of the
accessibles named NAME in the application whose name holds APP: for each
NAME, the text of the first accessible so named and of all below it, as a
screen reader reads it (the objects' own text, without the characters
that stand for their children), or null where none is so named. Prints
one JSON object, NAME: text."""
import json
import sys

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402

EMBEDDED = '\ufffc'


def children(accessible):
    try:
        return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]
    except gi.repository.GLib.Error:
        return []


def text_of(accessible):
    parts = []
    stack = [accessible]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        text = node.get_text_iface()
        if text is not None:
            said = Atspi.Text.get_text(text, 0, -1).replace(EMBEDDED, ' ').strip()
            if said:
                parts.append(said)
        stack.extend(reversed(children(node)))
    return ' '.join(parts)


def main():
    app_name, names = sys.argv[1], sys.argv[2:]
    found = dict.fromkeys(names)
    desktop = Atspi.get_desktop(0)
    apps = [app for app in children(desktop) if app is not None and app_name.lower() in (app.get_name() or '').lower()]
    stack = list(apps)
    while stack and any(value is None for value in found.values()):
        node = stack.pop()
        if node is None:
            continue
        name = node.get_name()
        if name in found and found[name] is None:
            found[name] = text_of(node)
            continue
        stack.extend(children(node))
    print(json.dumps(found, ensure_ascii=False))


main()
