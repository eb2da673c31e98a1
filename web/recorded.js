// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// A run of the 64-bit program as it was recorded, shown where the browser
// cannot run it (WebKit, every browser on an iPhone): where and when it
// was recorded, what was written and typed, in order, its memory's
// figures as its Worker found them, and its exit status. The browser
// test runs the same dialogue live in Chromium and Firefox and holds the
// recording to it, so that a rebuilt program does not leave it stale.
'use strict';

window.numberEntryRecorded = {
  browser: 'Chromium 156',
  date: '2027-01-03',
  dialogue: [
    ['output', 'Ile liczb chcesz podac?\n'],
    ['input', '1\n'],
    ['output', 'podales nast. liczbe \n'],
    ['input', '5\n'],
  ],
  // In bytes: the memory as the program started and the most its module
  // lets it grow to; its size once the block was granted.
  memory: {size: 16777216, maximum: 8589934592},
  grown: 4300275712,
  status: 0,
};
