# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
"""The benchmark's figures that the documents state, read from its one
results file, bench/results.txt (what `python3 bench/run` printed), each
written as English and as Polish write it. scripts/generated-parts puts them
into the documents; tests/documents/documents takes them as facts."""
import os
import re

RESULTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "results.txt")


def english(number):
    """1164 as 1,164; 3.6 as 3.6."""
    whole, _, fraction = str(number).partition(".")
    return f"{int(whole):,}" + ("." + fraction if fraction else "")


def polish(number):
    """1164 as 1164 and 10000 as 10 000, joined by no-break spaces
    (doc/polish.md); 3.6 as 3,6."""
    whole, _, fraction = str(number).partition(".")
    digits = whole if len(whole) <= 4 else f"{int(whole):,}".replace(",", "\u00a0")
    return digits + ("," + fraction if fraction else "")


def sizes(path=RESULTS):
    """The rows of the results' first table, by column name: numbers,
    output, program instr/number, program peak KiB and the rest."""
    rows, header = [], None
    for line in open(path, encoding="utf-8"):
        if not line.startswith("|"):
            if rows:
                break
            continue
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if header is None:
            header = cells
        elif not set("".join(cells)) <= set("-:"):
            rows.append(dict(zip(header, cells)))
    if not rows:
        raise SystemExit(f"{path}: no table of sizes")
    return rows


def figures(path=RESULTS):
    """Each figure by name, as its value (a string, "." for a decimal point)."""
    rows = sizes(path)
    count = {row["numbers"]: int(row["numbers"].replace(",", "")) for row in rows}
    largest = max(count.values())
    smallest = min(count.values())
    per_number = [int(row["program instr/number"]) for row in rows]
    peak = {n: max(int(row["program peak KiB"]) for row in rows if count[row["numbers"]] == n)
            for n in (smallest, largest)}
    at_largest = [int(row["program instr/number"]) for row in rows if count[row["numbers"]] == largest]
    return {
        # The instructions each number costs, at the largest size.
        "instructions-per-number": str(min(at_largest)),
        # The least and the most of them, over every size.
        "instructions-per-number-least": str(min(per_number)),
        "instructions-per-number-most": str(max(per_number)),
        # The memory, in MiB to a tenth, that the largest size adds over
        # the smallest, as the peaks show it.
        "memory-added-mib": f"{(peak[largest] - peak[smallest]) / 1024:.1f}",
    }
