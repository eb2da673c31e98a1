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

  // wasm64 hands each address and size to JavaScript as a BigInt, a new
  // object each call: three for each line the program writes, whose
  // collection, in a flood, grows Chromium's renderer (see fd_write in
  // terminal-io.js). So the program's fd_write is `write` called through
  // this adapter, which converts them to f64 inside WebAssembly (exact
  // below 2^53), and small Numbers need no object:
  //   (module
  //     (import "js" "write" (func $write (param i32 f64 f64 f64) (result i32)))
  //     (func (export "fd_write") (param i32 i64 i64 i64) (result i32)
  //       (call $write (local.get 0) (f64.convert_i64_u (local.get 1))
  //         (f64.convert_i64_u (local.get 2)) (f64.convert_i64_u (local.get 3)))))
  $numberArgumentsWrite: function(write) {
    var adapter = new Uint8Array([
      0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,  // "\0asm", version 1
      0x01, 0x11, 0x02,                                // types: 2
      0x60, 0x04, 0x7f, 0x7c, 0x7c, 0x7c, 0x01, 0x7f,  //   (i32 f64 f64 f64) -> i32
      0x60, 0x04, 0x7f, 0x7e, 0x7e, 0x7e, 0x01, 0x7f,  //   (i32 i64 i64 i64) -> i32
      0x02, 0x0c, 0x01,                                // imports: 1
      0x02, 0x6a, 0x73, 0x05, 0x77, 0x72, 0x69, 0x74, 0x65, 0x00, 0x00,  // "js" "write", function of type 0
      0x03, 0x02, 0x01, 0x01,                          // functions: 1, of type 1
      0x07, 0x0c, 0x01,                                // exports: 1
      0x08, 0x66, 0x64, 0x5f, 0x77, 0x72, 0x69, 0x74, 0x65, 0x00, 0x01,  // "fd_write", function 1
      0x0a, 0x11, 0x01, 0x0f, 0x00,                    // code: 1 body of 15 bytes, no locals
      0x20, 0x00,                                      //   local.get 0
      0x20, 0x01, 0xba,                                //   local.get 1, f64.convert_i64_u
      0x20, 0x02, 0xba,                                //   local.get 2, f64.convert_i64_u
      0x20, 0x03, 0xba,                                //   local.get 3, f64.convert_i64_u
      0x10, 0x00, 0x0b,                                //   call 0, end
    ]);
    var instance = new WebAssembly.Instance(new WebAssembly.Module(adapter), {js: {write: write}});
    return instance.exports['fd_write'];
  },

  $instantiateWasm64__deps: ['$wasm64', '$readLater', '$numberArgumentsWrite', 'fd_read'],
  $instantiateWasm64__postset: "Module['instantiateWasm'] = instantiateWasm64;",
  $instantiateWasm64: function(offered, receiveInstance) {
    var jspi = typeof WebAssembly.Suspending === 'function' && typeof WebAssembly.promising === 'function';
    var functions = {};
    Object.keys(offered).forEach(function(module) { Object.assign(functions, offered[module]); });
    functions['fd_write'] = numberArgumentsWrite(functions['fd_write']);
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
