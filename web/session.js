// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// One run of the program in a terminal: the program runs in a Worker of
// its own, so that the page keeps answering however much it writes, and
// Ctrl-C ends it at once (the Worker is terminated, its code runs no
// more). What is typed is echoed and sent a line at a time; the program's
// output goes to the screen and the announcer as it comes.
'use strict';

(function () {
  // The line being typed is kept in parts of at most this many characters,
  // so that a key costs the same however long the line: the screen shows
  // the end of the line (its last kEchoChars), the whole line is sent.
  const kLinePartChars = 4 * 1024;
  const kEchoChars = 2 * 1024;
  // A sent line longer than this stays on the screen as its end, after an
  // ellipsis, so that the prompt before it stays in the scrollback.
  const kSentChars = 128;
  const encoder = new TextEncoder();

  // What runs inside the Worker, from its source text, given the program's
  // module factory. Output is passed on at most every kFlushMs (in a flood
  // kFloodFlushMs), and before each read; of a flood, only the latest
  // kKeptBytes, since the screen shows no more.
  function workerMain(factory) {
    'use strict';
    const kFlushMs = 16;
    // In a flood (output dropped since the last flush) less often: the
    // screen shows much the same lines, and Chromium's renderer held about
    // 80 MiB less than with a message each frame.
    const kFloodFlushMs = 100;
    const kKeptBytes = 32 * 1024;
    const kNewline = 10;
    const kept = new Uint8Array(kKeptBytes);  // a ring of the latest output
    let keptEnd = 0;
    let keptSize = 0;
    let skipped = false;  // older output was dropped since the last flush
    let lines = 0;        // line ends written, in all
    let lastFlush = 0;
    const input = [];     // Uint8Arrays sent by the page, not yet read
    let ended = false;
    let waiting = null;
    // The program's memory, and its limits as its module declares them, in
    // bytes: the page draws them at the start, at the request for the
    // block (the first write after a read began) and at the end.
    const kPageBytes = 65536;
    let memory = null;
    let declared = null;
    let readBegun = false;
    let requestSeen = false;

    // The memory's limits from a module's bytes: its memory section, or
    // its imported memory; pages of 64 KiB, counts in LEB128.
    function memoryLimits(source) {
      const bytes = source instanceof ArrayBuffer ? new Uint8Array(source)
        : new Uint8Array(source.buffer, source.byteOffset, source.byteLength);
      let at = 8;
      const number = () => {
        let value = 0;
        let scale = 1;
        let byte;
        do {
          byte = bytes[at++];
          value += (byte & 0x7f) * scale;
          scale *= 128;
        } while (byte & 0x80);
        return value;
      };
      const skip = () => { const size = number(); at += size; };
      const limits = () => {
        const flags = bytes[at++];
        const minimum = number() * kPageBytes;
        return {minimum, maximum: flags & 1 ? number() * kPageBytes : null, bits: flags & 4 ? 64 : 32};
      };
      while (at < bytes.length) {
        const id = bytes[at++];
        const end = number() + at;
        if (id === 5 && number() > 0) return limits();
        if (id === 2) {
          for (let count = number(); count > 0; count--) {
            skip();
            skip();
            const kind = bytes[at++];
            if (kind === 2) return limits();
            if (kind === 1) {
              at++;
              limits();
            } else if (kind === 3) {
              at += 2;
            } else {
              if (kind === 4) at++;
              number();
            }
          }
        }
        at = end;
      }
      return null;
    }

    // The module's bytes pass through compile or instantiate, and its
    // instance, whose memory is the one export that is a Memory, through
    // instantiate.
    const {compile, instantiate} = WebAssembly;
    const look = (source) => {
      if (!declared && !(source instanceof WebAssembly.Module)) declared = memoryLimits(source);
    };
    WebAssembly.compile = function (source, ...rest) {
      look(source);
      return compile.call(this, source, ...rest);
    };
    WebAssembly.instantiate = function (source, ...rest) {
      look(source);
      return instantiate.call(this, source, ...rest).then((result) => {
        const exports = (result.instance || result).exports;
        memory = memory || Object.values(exports).find((value) => value instanceof WebAssembly.Memory) || null;
        return result;
      });
    };
    const memorySize = () => (memory ? memory.buffer.byteLength : null);

    function flush() {
      lastFlush = performance.now();
      if (!keptSize) return;
      const start = (keptEnd - keptSize + kKeptBytes) % kKeptBytes;
      let bytes = new Uint8Array(keptSize);
      const first = kept.subarray(start, Math.min(start + keptSize, kKeptBytes));
      bytes.set(first);
      bytes.set(kept.subarray(0, keptSize - first.length), first.length);
      // Output after a gap starts at a whole line.
      if (skipped) bytes = bytes.subarray(bytes.indexOf(kNewline) + 1);
      // Each flush has a buffer of its own, moved to the page rather than copied.
      postMessage({type: 'output', bytes, lines, skipped}, [bytes.buffer]);
      keptSize = 0;
      skipped = false;
    }

    // Copies the bytes into the ring one by one (a line is short), so that
    // a write makes no new object (see fd_write in terminal-io.js).
    function writeOutput(fd, memory, start, end) {
      if (readBegun && !requestSeen) {
        requestSeen = true;
        postMessage({type: 'memory', size: memorySize()});
      }
      const from = Math.max(start, end - kKeptBytes);
      for (let i = start; i < from; i++) if (memory[i] === kNewline) lines++;
      for (let i = from; i < end; i++) {
        if (memory[i] === kNewline) lines++;
        kept[keptEnd] = memory[i];
        keptEnd = keptEnd + 1 === kKeptBytes ? 0 : keptEnd + 1;
      }
      if (keptSize + end - from > kKeptBytes) skipped = true;
      keptSize = Math.min(kKeptBytes, keptSize + end - from);
      if (performance.now() - lastFlush >= (skipped ? kFloodFlushMs : kFlushMs)) flush();
    }

    // Gives the waiting read what has been sent, up to its size; at the
    // end of input, nothing.
    function answer() {
      if (!waiting || (input.length === 0 && !ended)) return;
      const {maxBytes, resolve} = waiting;
      waiting = null;
      const bytes = new Uint8Array(Math.min(maxBytes, input.reduce((sum, part) => sum + part.length, 0)));
      let size = 0;
      while (size < bytes.length) {
        const part = input[0].subarray(0, bytes.length - size);
        bytes.set(part, size);
        size += part.length;
        if (part.length === input[0].length) input.shift();
        else input[0] = input[0].subarray(part.length);
      }
      resolve(bytes);
    }

    function readInput(maxBytes) {
      flush();
      readBegun = true;
      postMessage({type: 'reading'});
      return new Promise((resolve) => {
        waiting = {maxBytes, resolve};
        answer();
      });
    }

    self.onmessage = (event) => {
      if (event.data.type === 'input') input.push(event.data.bytes);
      else if (event.data.type === 'end') ended = true;
      answer();
    };
    let started = false;  // the module was compiled and set up
    factory({readInput, writeOutput})
      .then((program) => {
        started = true;
        postMessage({type: 'ready', memory: {...declared, size: memorySize()}});
        return program.startMain([]);
      })
      .then((status) => {
        flush();
        // A run that wrote nothing after its count made its request all the same.
        if (!requestSeen) postMessage({type: 'memory', size: memorySize()});
        postMessage({type: 'exit', status, size: memorySize()});
      }, (error) => {
        flush();
        postMessage({type: 'failure', message: String(error), started});
      });
  }

  // The Worker's script: the factory's own source (the WebAssembly is inside
  // it), then workerMain. The factory is the inner function of emscripten's
  // MODULARIZE wrapper, whose _scriptDir it reads: undefined here, as for a
  // script with no address of its own.
  function workerUrl(program) {
    const source = `var _scriptDir;\nvar ${program.factory} = ${window[program.factory]};\n` +
                   `(${workerMain})(${program.factory});\n`;
    return URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
  }

  class Session {
    // `terminal` gives screen, announcer, element, memory, setState(state,
    // ...args), flood(lines), announceEnd(state, note, status), notStarted()
    // and changed();
    // `program` names the program's script.
    constructor(terminal, program) {
      this.terminal = terminal;
      this.program = program;
      this.worker = null;
      this.queued = [];       // messages for a Worker not yet started
      this.lineParts = [];    // typed, not yet sent: full parts, then lineTail
      this.lineTail = '';
      this.ended = false;     // the input was ended (Ctrl-D)
      this.running = true;
      this.ready = false;
      // Until the program first reads, sent lines are echoed later, after
      // its prompt: typed ahead, they would show before it.
      this.reading = false;
      this.unshown = '';
      this.decoder = new TextDecoder();
    }

    start(url) {
      if (!this.running) return;
      this.worker = new Worker(url);
      this.worker.onmessage = (event) => this.receive(event.data);
      this.worker.onerror = (event) => {
        event.preventDefault();
        this.failed(event.message || 'error', this.ready);
      };
      this.queued.forEach((message) => this.worker.postMessage(message));
      this.queued = [];
    }

    post(message) {
      if (this.worker) this.worker.postMessage(message);
      else this.queued.push(message);
    }

    receive(message) {
      if (!this.running) return;
      if (message.type === 'ready') {
        this.ready = true;
        this.terminal.setState('running');
        this.terminal.memory.start(message.memory);
      } else if (message.type === 'reading') {
        this.reading = true;
        if (this.unshown) this.terminal.screen.write(this.unshown);
        this.unshown = '';
        if (this.terminal.element.dataset.state === 'flooding') this.terminal.setState('running');
      } else if (message.type === 'output') {
        const output = this.decoder.decode(message.bytes, {stream: true});
        this.terminal.screen.write(output);
        this.terminal.announcer.add(output, message.lines);
        // How many lines the program has written in all, shown or not.
        this.terminal.element.dataset.lines = message.lines;
        if (message.skipped) this.terminal.flood(message.lines);
      } else if (message.type === 'memory') {
        // Why it was granted or refused is heard with what comes next.
        const why = this.terminal.memory.request(message.size);
        if (why) this.terminal.announcer.note(...why);
      } else if (message.type === 'exit') {
        this.terminal.memory.end('exited', message.size);
        this.finish('exited', ['exitNote', message.status], message.status);
      } else if (message.type === 'failure') {
        this.failed(message.message, message.started);
      }
    }

    // An error before the program started is its file's: it did not compile.
    failed(error, started) {
      if (started) {
        this.finish('failed', ['failureNote', error]);
      } else {
        this.terminal.notStarted();
        this.finish('notStarted', ['compileNote', this.program.script, error]);
      }
    }

    get accepting() {
      return this.running && !this.ended;
    }

    get line() {
      return this.lineParts.join('') + this.lineTail;
    }

    set line(text) {
      this.lineParts = [];
      this.lineTail = '';
      this.append(text);
    }

    append(text) {
      const tail = this.lineTail + text;
      let at = 0;
      for (; tail.length - at > kLinePartChars; at += kLinePartChars) {
        this.lineParts.push(tail.slice(at, at + kLinePartChars));
      }
      this.lineTail = tail.slice(at);
    }

    // The end of the line, a screenful or more: the less it shows, the
    // less each key lays out.
    echo() {
      this.terminal.screen.type(((this.lineParts.at(-1) || '') + this.lineTail).slice(-kEchoChars));
    }

    // Typed text: each line end sends the line.
    type(text) {
      if (!this.accepting) return;
      const [first, ...rest] = text.replace(/\r\n?/g, '\n').split('\n');
      this.append(first);
      for (const part of rest) {
        this.send(this.line + '\n');
        this.line = part;
      }
      this.echo();
    }

    // Ctrl-U: the whole line typed so far goes, as a terminal's line
    // discipline erases it.
    eraseLine() {
      if (!this.accepting) return;
      this.line = '';
      this.echo();
    }

    // Ctrl-W: the last word typed goes, and the blanks after it.
    eraseWord() {
      if (!this.accepting) return;
      this.line = this.line.replace(/\S*\s*$/, '');
      this.echo();
    }

    erase() {
      if (!this.accepting) return;
      if (!this.lineTail && this.lineParts.length) this.lineTail = this.lineParts.pop();
      this.lineTail = this.lineTail.slice(0, -1);
      this.echo();
    }

    send(text) {
      if (this.firstLine === undefined) this.firstLine = text;
      const shown = text.length > kSentChars ? `…${text.slice(-kSentChars)}` : text;
      if (this.reading) this.terminal.screen.write(shown);
      else this.unshown += shown;
      this.post({type: 'input', bytes: encoder.encode(text)});
    }

    // Sends what is typed, without a line end, then ends the input.
    endInput() {
      if (!this.accepting) return;
      const line = this.line;
      if (line) this.send(line);
      this.line = '';
      this.terminal.screen.type('');
      this.ended = true;
      this.post({type: 'end'});
      this.terminal.changed();
    }

    // What was typed stays, followed by ^C, as a terminal shows it; `how`
    // is 'interrupted' (Ctrl-C) or 'stopped' (the Stop button).
    interrupt(how = 'interrupted') {
      if (!this.running) return;
      const line = this.line;
      this.terminal.screen.write(this.unshown + (line.length > kSentChars ? `…${line.slice(-kSentChars)}` : line) + '^C\n');
      this.unshown = '';
      this.line = '';
      this.finish(how, ['interruptNote']);
    }

    // Ends the run: the Worker goes, and a note (a key of texts.js and its
    // arguments) says how; a later run took the terminal when there is none.
    finish(state, note, status) {
      if (!this.running) return;
      this.running = false;
      if (this.worker) this.worker.terminate();
      this.worker = null;
      this.queued = [];
      if (note === undefined) return;
      if (state !== 'exited') this.terminal.memory.end('stopped');
      this.terminal.screen.type('');
      this.terminal.screen.note(...note);
      this.terminal.setState(state, status);
      this.terminal.announceEnd(state, note, status);
    }
  }

  window.numberEntry.Session = Session;
  window.numberEntry.workerUrl = workerUrl;
}());
