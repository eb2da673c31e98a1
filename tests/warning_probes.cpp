// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// One probe per warning option of the project (number_entry_warnings),
// chosen by PROBE_NAME: each holds one fault that only that option warns
// of. tests/CMakeLists.txt builds each and requires that warning, as an error.
#if defined(PROBE_ALL)
int probe() { int unused = 0; return 1; }
#elif defined(PROBE_EXTRA)
int probe(int unused) { return 1; }
#elif defined(PROBE_PEDANTIC)
struct Probe { int size; int items[]; };
int probe() { return sizeof(Probe) > 0; }
#elif defined(PROBE_CONVERSION)
short probe(int wide) { return wide; }
#elif defined(PROBE_SHADOW)
int probe(int value) { int sum = value; { int value = 2; sum += value; } return sum; }
#endif
