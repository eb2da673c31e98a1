// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// What emscripten 3.1.6 (with binaryen 108) lacks or gets wrong for a
// memory64 build that runs in a browser. Each piece replaces one part of
// its JavaScript runtime and can go once the toolchain handles memory64
// itself. Addresses and sizes arrive from wasm64 as BigInt.
//
// No BigInt literals here: the JavaScript minifier of this emscripten
// rejects them, so BigInt(0) stands for 0n.

mergeInto(LibraryManager.library, {
  // Replaces the stock emscripten_resize_heap, which mixes BigInt and Number
  // arithmetic (a TypeError on wasm64) and caps the heap at 4 GiB whatever
  // MAXIMUM_MEMORY says. Grows the memory to the requested size, rounded up
  // to whole pages; false when the engine refuses, so that malloc returns
  // null. The new pages are not touched.
  emscripten_resize_heap: function(requestedSize) {
    var pageSize = {{{ WASM_PAGE_SIZE }}};
    var wanted = Math.ceil(Number(requestedSize) / pageSize) * pageSize;
    var oldSize = wasmMemory.buffer.byteLength;
    if (wanted > {{{ MAXIMUM_MEMORY }}}) return false;
    if (wanted <= oldSize) return true;
    var pages = (wanted - oldSize) / pageSize;
    try {
      // A memory64 memory takes its page count as a BigInt in current
      // engines, as a Number in older ones (node 20).
      try {
        wasmMemory.grow(BigInt(pages));
      } catch (e) {
        if (!(e instanceof TypeError)) throw e;
        wasmMemory.grow(pages);
      }
    // eslint-disable-next-line no-unused-vars -- any failure gives the same result; the binding stays for emscripten 3.1.6's older JavaScript tools
    } catch (e) {
      return false;
    }
    updateGlobalBufferAndViews(wasmMemory.buffer);
    return true;
  },

  // Replace the stock environ_sizes_get and environ_get, which store 4-byte
  // counts where wasm64 has 8-byte size_t, mixing BigInt and Number. The
  // program reads no environment variable: its environment is empty.
  environ_sizes_get: function(countAt, bufferSizeAt) {
    HEAPU32.fill(0, Number(countAt) / 4, Number(countAt) / 4 + 2);
    HEAPU32.fill(0, Number(bufferSizeAt) / 4, Number(bufferSizeAt) / 4 + 2);
    return 0;
  },
  // eslint-disable-next-line no-unused-vars -- the WASI call's parameters, named; the environment is empty
  environ_get: function(environ, environBuffer) {
    return 0;
  },

  // Replaces the stock emscripten_memcpy_big, which adds BigInt addresses
  // to Numbers and returns nothing where wasm64 expects the destination.
  emscripten_memcpy_big: function(dest, src, num) {
    var to = Number(dest), from = Number(src);
    HEAPU8.copyWithin(to, from, from + Number(num));
    return dest;
  },

  // binaryen 108's Asyncify cannot transform a memory64 module, and this
  // emscripten has no JSPI support of its own (later ones have -sJSPI).
  // So the module is instantiated here: where the engine has JSPI, fd_read
  // becomes a suspending import and main a promising export, and a read
  // suspends the program until the embedder's Promise settles. Elsewhere
  // (node 20) reads must be answered at once.
  //
  // The imports are matched to the module's own list by name: at -O3 the
  // stock JavaScript offers them under the minified module name "a", while
  // binaryen leaves a memory64 module importing from "env" and
  // "wasi_snapshot_preview1", and the stock instantiation fails.
  $wasm64: {main: null},
  $instantiateWasm64__deps: ['$wasm64', '$readLater', 'fd_read'],
  $instantiateWasm64__postset: "Module['instantiateWasm'] = instantiateWasm64;",
  $instantiateWasm64: function(offered, receiveInstance) {
    var jspi = typeof WebAssembly.Suspending === 'function' && typeof WebAssembly.promising === 'function';
    var functions = {};
    Object.keys(offered).forEach(function(module) { Object.assign(functions, offered[module]); });
    if (jspi) {
      functions['fd_read'] = new WebAssembly.Suspending(function(fd, iov, iovcnt, pnum) {
        return readLater(fd, Number(iov), Number(iovcnt), Number(pnum));
      });
    }
    WebAssembly.compile(getBinary(wasmBinaryFile)).then(function(module) {
      var imports = {};
      WebAssembly.Module.imports(module).forEach(function(entry) {
        imports[entry.module] = imports[entry.module] || {};
        imports[entry.module][entry.name] = functions[entry.name];
      });
      return WebAssembly.instantiate(module, imports).then(function(instance) {
        var main = instance.exports['main'];
        wasm64.main = jspi ? WebAssembly.promising(main) : main;
        receiveInstance(instance, module);
      });
    }).catch(function(e) {
      err('could not instantiate the program: ' + e);
      abort(e);
    });
    return {};
  },

  $startMain64__deps: ['$wasm64', '$instantiateWasm64'],
  $startMain64: function(argc, argv) {
    return wasm64.main(argc, BigInt(argv));
  },
});
