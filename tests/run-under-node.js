// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// run-under-node.js PROGRAM.js [ARG...]: runs a web build of the program as
// a process, the way the process tests run every other build: its standard
// input and output are this process's file descriptors 0 and 1, read and
// written blocking, and its exit status is main's.
//
// process.stdin is never touched: node would make descriptor 0
// non-blocking, and the program's reads would then fail.
'use strict';
const fs = require('fs');
const path = require('path');
const v8 = require('v8');

// node 20 has memory64 behind a flag; it must be set before any compiling.
v8.setFlagsFromString('--experimental-wasm-memory64');

const [program, ...args] = process.argv.slice(2);

function readInput(maxBytes) {
  const buffer = Buffer.alloc(maxBytes);
  return buffer.subarray(0, fs.readSync(0, buffer, 0, maxBytes, null));
}

function writeOutput(fd, memory, start, end) {
  for (let done = start; done < end;) done += fs.writeSync(fd, memory, done, end - done);
}

require(path.resolve(program))({readInput, writeOutput})
  .then((module) => module.startMain(args))
  .then((status) => { process.exitCode = status; })
  .catch((error) => {
    fs.writeSync(2, `run-under-node: ${error && error.stack || error}\n`);
    process.exitCode = 70;
  });
