// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// Standard input, standard output and the start of main for the web builds.
//
// The program's C library reads and writes through the WASI calls fd_read
// and fd_write; here they reach whoever embeds the program, through two
// functions given to the module factory:
//   readInput(maxBytes)     -> Uint8Array of at most maxBytes (empty at the
//                              end of input), or a Promise of one; a page
//                              answers when a line is typed, so the read
//                              waits for it
//   writeOutput(fd, memory, start, end)
//                           -> writes memory[start] to memory[end - 1] to
//                              fd 1 or 2 before it returns (memory is a
//                              Uint8Array of the program's memory); throws
//                              when it cannot
// and the module gains startMain(args), which runs main once and gives a
// Promise of its exit status.
//
// A read suspends the program until its Promise settles: through Asyncify
// on wasm32, and on wasm64, whose Asyncify this emscripten cannot build,
// through the browser's JavaScript Promise Integration (JSPI), set up in
// web64-workarounds.js. Without a Promise (node reading file descriptor 0)
// nothing suspends.

mergeInto(LibraryManager.library, {
  // The WASI errors that a failed read or write reports to the C library.
  $ioErrors: {badFileDescriptor: 8, io: 29},

  // An address in memory, as a Number: wasm32 passes addresses as i32 (above
  // 2 GiB they arrive negative), wasm64 as BigInt (to fd_write as a Number,
  // through the adapter of web64-workarounds.js).
  $address: function(value) {
#if MEMORY64
    return Number(value);
#else
    return value >>> 0;
#endif
  },

  // A pointer or size_t stored in memory: 4 bytes on wasm32, 8 on wasm64
  // (every address here lies below 2^53).
  $loadWord: function(at) {
#if MEMORY64
    return HEAPU32[at / 4] + HEAPU32[at / 4 + 1] * 4294967296;
#else
    return HEAPU32[at >>> 2];
#endif
  },
  $storeWord: function(at, value) {
#if MEMORY64
    HEAPU32[at / 4] = value % 4294967296;
    HEAPU32[at / 4 + 1] = Math.floor(value / 4294967296);
#else
    HEAPU32[at >>> 2] = value;
#endif
  },

  // The buffers of a WASI iovec array: each entry is a pointer and a size_t.
  $iovecs__deps: ['$loadWord'],
  $iovecs: function(iov, iovcnt) {
    var buffers = [];
    for (var i = 0; i < iovcnt; i++) {
      var entry = iov + i * 2 * {{{ POINTER_SIZE }}};
      buffers.push({at: loadWord(entry), length: loadWord(entry + {{{ POINTER_SIZE }}})});
    }
    return buffers;
  },

  $totalLength: function(buffers) {
    return buffers.reduce(function(sum, buffer) { return sum + buffer.length; }, 0);
  },

  // Copies what was read into the buffers, in order, and stores the count.
  $storeRead__deps: ['$storeWord'],
  $storeRead: function(buffers, pnum, bytes) {
    var done = 0;
    buffers.forEach(function(buffer) {
      var part = bytes.subarray(done, done + buffer.length);
      HEAPU8.set(part, buffer.at);
      done += part.length;
    });
    storeWord(pnum, done);
    return 0;
  },

  // fd_read of standard input, where the embedder answers at once.
  $readNow__deps: ['$ioErrors', '$iovecs', '$storeRead', '$totalLength'],
  $readNow: function(fd, iov, iovcnt, pnum) {
    if (fd !== 0) return ioErrors.badFileDescriptor;
    var buffers = iovecs(iov, iovcnt);
    try {
      var bytes = Module['readInput'](totalLength(buffers));
      if (typeof bytes.then === 'function') return ioErrors.io;
      return storeRead(buffers, pnum, bytes);
    // eslint-disable-next-line no-unused-vars -- any failure gives the same result; the binding stays for emscripten 3.1.6's older JavaScript tools
    } catch (e) {
      return ioErrors.io;
    }
  },

  // fd_read of standard input as a Promise of its result; never rejects, so
  // that a suspended program always resumes.
  $readLater__deps: ['$ioErrors', '$iovecs', '$storeRead', '$totalLength'],
  $readLater: function(fd, iov, iovcnt, pnum) {
    if (fd !== 0) return Promise.resolve(ioErrors.badFileDescriptor);
    var buffers = iovecs(iov, iovcnt);
    return Promise.resolve()
      .then(function() { return Module['readInput'](totalLength(buffers)); })
      .then(function(bytes) { return storeRead(buffers, pnum, bytes); },
            function() { return ioErrors.io; });
  },

#if ASYNCIFY
  fd_read__deps: ['$address', '$readLater'],
  fd_read: function(fd, iov, iovcnt, pnum) {
    return Asyncify.handleAsync(function() {
      return readLater(fd, address(iov), address(iovcnt), address(pnum));
    });
  },
#else
  // Replaced by its suspending form when the browser has JSPI.
  fd_read__deps: ['$address', '$readNow'],
  fd_read: function(fd, iov, iovcnt, pnum) {
    return readNow(fd, address(iov), address(iovcnt), address(pnum));
  },
#endif

  // Hands each buffer on at once, as where it lies in the program's memory:
  // the program flushes every line, so each line reaches the embedder
  // before the program reads again. Nothing is copied or built per call:
  // in a flood of lines each young-generation collection that the garbage
  // of the writes brings about grows Chromium's renderer a little, until
  // the Worker's event loop runs again, which it does not while the
  // program writes.
  fd_write__deps: ['$address', '$ioErrors', '$loadWord', '$storeWord'],
  fd_write: function(fd, iov, iovcnt, pnum) {
    if (fd !== 1 && fd !== 2) return ioErrors.badFileDescriptor;
    var first = address(iov);
    var end = first + address(iovcnt) * 2 * {{{ POINTER_SIZE }}};
    var total = 0;
    try {
      for (var entry = first; entry < end; entry += 2 * {{{ POINTER_SIZE }}}) {
        var at = loadWord(entry);
        var length = loadWord(entry + {{{ POINTER_SIZE }}});
        if (length === 0) continue;
        Module['writeOutput'](fd, HEAPU8, at, at + length);
        total += length;
      }
    // eslint-disable-next-line no-unused-vars -- any failure gives the same result; the binding stays for emscripten 3.1.6's older JavaScript tools
    } catch (e) {
      return ioErrors.io;
    }
    storeWord(address(pnum), total);
    return 0;
  },

  // argv on the stack: the program's name, then args, then null.
  $stackArgv__deps: ['$storeWord'],
  $stackArgv: function(args) {
    var words = ['number-entry'].concat(args).map(function(text) {
      var size = lengthBytesUTF8(text) + 1;
      var at = stackAlloc(size);
      stringToUTF8(text, at, size);
      return at;
    });
    var argv = stackAlloc((words.length + 1) * {{{ POINTER_SIZE }}});
    words.concat([0]).forEach(function(at, i) { storeWord(argv + i * {{{ POINTER_SIZE }}}, at); });
    return {argc: words.length, argv: argv};
  },

  // Runs main once with args (an array of strings); a Promise of its exit
  // status. Run again through a new module.
#if MEMORY64
  $startMain__deps: ['$stackArgv', '$startMain64'],
#else
  $startMain__deps: ['$stackArgv'],
#endif
  $startMain__postset: "Module['startMain'] = startMain;",
  $startMain: function(args) {
    var exitStatus = function(e) {
      if (e instanceof ExitStatus) return e.status;
      throw e;
    };
    try {
      var start = stackArgv(args || []);
#if ASYNCIFY
      return ccall('main', 'number', ['number', 'number'], [start.argc, start.argv], {async: true})
        .catch(exitStatus);
#else
      return Promise.resolve(startMain64(start.argc, start.argv)).catch(exitStatus);
#endif
    } catch (e) {
      return Promise.resolve().then(function() { return exitStatus(e); });
    }
  },
});
