// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// The page's two terminals. Each runs its own copy of the program in a
// Worker, so that the page keeps answering however much the program writes,
// and Ctrl-C ends it at once (the Worker is terminated). A terminal is the
// program's standard input and output: what is typed is echoed and sent a
// line at a time, and the program's output appears as it writes it, the
// screen drawn at most once a frame and holding a bounded scrollback.
//
// Typing goes through a textarea at the cursor, so that a tap opens an
// on-screen keyboard and text from an IME, paste or dictation arrives as
// typed text. Keys typed before the program is ready are kept for it.
'use strict';

(function () {
  const texts = window.numberEntryTexts;
  // The most characters a screen holds; older lines scroll away.
  const kScrollbackChars = 32 * 1024;
  // The most of the line being typed that it shows: its end, where the
  // cursor is; the whole line is sent and echoed.
  const kTypedChars = 4 * 1024;
  // New output is announced to screen readers at most this often.
  const kAnnounceMs = 1500;
  // An announcement reads out at most this much of the new output; past it,
  // the count of lines so far.
  const kAnnounceChars = 200;
  const kLanguageKey = 'number-entry.language';

  // A module declaring a 64-bit memory of one page: valid only where the
  // engine has memory64.
  const memory64Module = new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
                                         0x05, 0x03, 0x01, 0x04, 0x01]);

  function lacksWebAssembly() {
    return typeof WebAssembly === 'object' ? [] : ['lacksWebAssembly'];
  }

  function lacksFor64() {
    const lacks = lacksWebAssembly();
    if (lacks.length) return lacks;
    if (!WebAssembly.validate(memory64Module)) lacks.push('lacksMemory64');
    if (typeof WebAssembly.Suspending !== 'function' || typeof WebAssembly.promising !== 'function') {
      lacks.push('lacksJspi');
    }
    return lacks;
  }

  const programs = {
    wasm32: {bits: 32, script: 'number-entry-wasm32.js', factory: 'NumberEntryWasm32', lacks: lacksWebAssembly},
    wasm64: {bits: 64, script: 'number-entry-wasm64.js', factory: 'NumberEntryWasm64', lacks: lacksFor64},
  };

  // What runs inside the Worker, from its source text, given the program's
  // module factory. Output is passed on at most every kFlushMs, and before
  // each read; of a flood, only the latest kKeptBytes, since the screen
  // shows no more.
  function workerMain(factory) {
    'use strict';
    const kFlushMs = 16;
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

    function writeOutput(fd, bytes) {
      for (let i = 0; i < bytes.length; i++) if (bytes[i] === kNewline) lines++;
      const part = bytes.subarray(Math.max(0, bytes.length - kKeptBytes));
      if (keptSize + part.length > kKeptBytes) skipped = true;
      const room = kKeptBytes - keptEnd;
      kept.set(part.subarray(0, room), keptEnd);
      if (part.length > room) kept.set(part.subarray(room), 0);
      keptEnd = (keptEnd + part.length) % kKeptBytes;
      keptSize = Math.min(kKeptBytes, keptSize + part.length);
      if (performance.now() - lastFlush >= kFlushMs) flush();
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
    factory({readInput, writeOutput})
      .then((program) => {
        postMessage({type: 'ready'});
        return program.startMain([]);
      })
      .then((status) => {
        flush();
        postMessage({type: 'exit', status});
      }, (error) => {
        flush();
        postMessage({type: 'failure', message: String(error)});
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

  const encoder = new TextEncoder();
  let language = 'en';
  const text = (key, ...args) => {
    const value = texts[language][key];
    return typeof value === 'function' ? value(...args) : value;
  };

  // What a terminal shows: blocks of whole lines, oldest first, then the
  // last line as far as it goes (output not yet ended by a line end, and
  // what is typed), then the cursor holding the textarea. Each frame's new
  // lines make one block, so that older ones keep their layout and drop off
  // whole.
  class Screen {
    constructor(element, input) {
      this.element = element;
      this.shown = false;     // a run's first lines are drawn
      this.blocks = [];
      this.blockChars = 0;
      this.lastLine = document.createElement('div');
      this.outputTail = document.createTextNode('');
      this.typed = document.createTextNode('');
      this.cursor = document.createElement('span');
      this.cursor.className = 'cursor';
      this.cursor.append(input);
      this.lastLine.append(this.outputTail, this.typed, this.cursor);
      element.append(this.lastLine);
      this.pending = '';      // written since the last frame
      this.pendingNotes = []; // page notes since the last frame, after pending
      this.typedText = '';
      this.frame = 0;
      this.atBottom = true;
      element.addEventListener('scroll', () => {
        this.atBottom = element.scrollTop + element.clientHeight >= element.scrollHeight - 2;
      }, {passive: true});
    }

    clear() {
      this.blocks.forEach((block) => block.remove());
      this.blocks = [];
      this.blockChars = 0;
      this.pending = '';
      this.pendingNotes = [];
      this.outputTail.data = '';
      this.typedText = '';
      this.shown = false;
      this.update();
    }

    // What is written waits for the next frame, which a hidden tab may not
    // get for long: past twice the scrollback, only its last part is kept,
    // and the partial line before it goes (draw() drops a cut line).
    write(text) {
      this.pending += text;
      if (this.pending.length > 2 * kScrollbackChars) {
        this.pending = this.pending.slice(-kScrollbackChars - 1);
        this.outputTail.data = '';
      }
      this.update();
    }

    // A line of the page's own, in the page's language: a block of its own,
    // without a line end, as the last thing a run shows.
    note(text) {
      this.pendingNotes.push({text, lang: language});
      this.update();
    }

    type(text) {
      this.typedText = text;
      this.update();
    }

    update() {
      if (!this.frame) this.frame = requestAnimationFrame(() => this.draw());
    }

    addBlock(text, lang) {
      const block = document.createElement('div');
      block.textContent = text;
      if (lang) block.lang = lang;
      this.element.insertBefore(block, this.lastLine);
      this.blocks.push(block);
      this.blockChars += text.length;
    }

    // Lines that alone fill the scrollback are all that is shown. In a
    // flood that is every frame: they go into the block already there, as
    // new text of its text node, since a new element each frame grows
    // Chromium's renderer memory without bound (about 0.4 MiB/s).
    replaceBlocks(text) {
      const [first, ...older] = this.blocks;
      older.forEach((block) => block.remove());
      if (first && !first.lang && first.firstChild) {
        first.firstChild.data = text;
        this.blocks = [first];
        this.blockChars = text.length;
      } else {
        first?.remove();
        this.blocks = [];
        this.blockChars = 0;
        this.addBlock(text);
      }
    }

    draw() {
      this.frame = 0;
      let text = this.outputTail.data + this.pending;
      this.pending = '';
      if (this.pendingNotes.length && text && !text.endsWith('\n')) text += '\n';
      const lineEnd = text.lastIndexOf('\n') + 1;
      if (lineEnd) {
        // Lines beyond the scrollback are never drawn.
        let lines = text.slice(0, lineEnd);
        if (lines.length > kScrollbackChars) {
          lines = lines.slice(lines.indexOf('\n', lines.length - kScrollbackChars) + 1);
          this.replaceBlocks(lines);
        } else if (lines) {
          this.addBlock(lines);
        }
      }
      this.outputTail.data = text.slice(lineEnd).slice(-kScrollbackChars);
      this.pendingNotes.forEach((note) => this.addBlock(note.text, note.lang));
      this.pendingNotes = [];
      // The oldest block goes once the rest alone fill the scrollback.
      while (this.blocks.length > 1 && this.blockChars - this.blocks[0].textContent.length >= kScrollbackChars) {
        this.blockChars -= this.blocks[0].textContent.length;
        this.blocks.shift().remove();
      }
      this.typed.data = this.typedText.slice(-kTypedChars);
      if (this.atBottom) this.element.scrollTop = this.element.scrollHeight;
      // For the page benchmark (bench/page.mjs): when a run first shows lines.
      if (!this.shown && this.blocks.length) {
        this.shown = true;
        performance.mark(`${this.element.dataset.program} shown`);
      }
    }
  }

  // Reads new output out to screen readers, throttled: what arrived since
  // the last announcement, or during a flood, how far it has gone.
  class Announcer {
    constructor(element) {
      this.element = element;
      this.text = '';
      this.timer = 0;
      this.lines = 0;
    }

    add(text, lines) {
      this.text = (this.text + text).slice(-kAnnounceChars - 1);
      this.lines = lines;
      if (!this.timer) this.timer = setTimeout(() => this.announce(), kAnnounceMs);
    }

    announce() {
      this.timer = 0;
      const flood = this.text.length > kAnnounceChars;
      this.element.lang = flood ? language : 'pl';
      this.element.textContent = flood ? text('moreOutput', this.lines) : this.text;
      this.text = '';
    }

    reset() {
      clearTimeout(this.timer);
      this.timer = 0;
      this.text = '';
    }
  }

  // One run of the program in a terminal.
  class Session {
    constructor(terminal) {
      this.terminal = terminal;
      this.worker = null;
      this.queued = [];       // messages for a Worker not yet started
      this.line = '';         // typed, not yet sent
      this.ended = false;     // the input was ended (Ctrl-D)
      this.running = true;
      this.ready = false;
      this.decoder = new TextDecoder();
    }

    start(url) {
      if (!this.running) return;
      this.worker = new Worker(url);
      this.worker.onmessage = (event) => this.receive(event.data);
      this.worker.onerror = (event) => {
        event.preventDefault();
        this.finish('failed', text('failureNote', event.message || 'error'));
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
      } else if (message.type === 'output') {
        const output = this.decoder.decode(message.bytes, {stream: true});
        this.terminal.screen.write(output);
        this.terminal.announcer.add(output, message.lines);
        // How many lines the program has written in all, shown or not.
        this.terminal.element.dataset.lines = message.lines;
      } else if (message.type === 'exit') {
        this.finish('exited', text('exitNote', message.status), message.status);
      } else if (message.type === 'failure') {
        this.finish('failed', text('failureNote', message.message));
      }
    }

    get accepting() {
      return this.running && !this.ended;
    }

    // Typed text: each line end sends the line.
    type(text) {
      if (!this.accepting) return;
      const [first, ...rest] = text.replace(/\r\n?/g, '\n').split('\n');
      this.line += first;
      for (const part of rest) {
        this.send(this.line + '\n');
        this.line = part;
      }
      this.terminal.screen.type(this.line);
    }

    erase() {
      if (!this.accepting) return;
      this.line = this.line.slice(0, -1);
      this.terminal.screen.type(this.line);
    }

    send(text) {
      this.terminal.screen.write(text);
      this.post({type: 'input', bytes: encoder.encode(text)});
    }

    // Sends what is typed, without a line end, then ends the input.
    endInput() {
      if (!this.accepting) return;
      if (this.line) this.send(this.line);
      this.line = '';
      this.terminal.screen.type('');
      this.ended = true;
      this.post({type: 'end'});
    }

    // What was typed stays, followed by ^C, as a terminal shows it.
    interrupt() {
      if (!this.running) return;
      this.terminal.screen.write(this.line + '^C\n');
      this.line = '';
      this.finish('interrupted', text('interruptNote'));
    }

    // Ends the run, shown by a note; a later run took the terminal when
    // there is no note.
    finish(state, note, status) {
      if (!this.running) return;
      this.running = false;
      if (this.worker) this.worker.terminate();
      if (note === undefined) return;
      this.terminal.screen.type('');
      this.terminal.screen.note(note);
      this.terminal.setState(state, status);
    }
  }

  class Terminal {
    constructor(pane, program) {
      this.pane = pane;
      this.element = pane.querySelector('[data-program]');
      this.program = program;
      this.state = pane.querySelector('[data-state-of]');
      this.input = document.createElement('textarea');
      this.input.dataset.label = `input${program.bits}`;
      for (const [name, value] of Object.entries({autocapitalize: 'off', autocomplete: 'off',
                                                   autocorrect: 'off', spellcheck: 'false',
                                                   enterkeyhint: 'send', rows: '1'})) {
        this.input.setAttribute(name, value);
      }
      this.screen = new Screen(this.element, this.input);
      this.announcer = new Announcer(pane.querySelector('.announcer'));
      this.session = null;
      this.url = null;
      this.composing = false;

      this.input.addEventListener('keydown', (event) => this.key(event));
      this.input.addEventListener('compositionstart', () => { this.composing = true; });
      this.input.addEventListener('compositionend', () => {
        this.composing = false;
        this.take();
      });
      this.input.addEventListener('input', () => this.take());
      // A tap or click focuses the input, unless it selected text to copy.
      this.element.addEventListener('click', () => {
        if (window.getSelection().isCollapsed) this.input.focus({preventScroll: true});
      });
      pane.querySelector('[data-control="interrupt"]').addEventListener('click', () => this.session?.interrupt());
      pane.querySelector('[data-control="end"]').addEventListener('click', () => this.session?.endInput());
      pane.querySelector('[data-control="again"]').addEventListener('click', () => {
        this.start();
        this.input.focus({preventScroll: true});
      });
    }

    setState(state, status) {
      this.element.dataset.state = state;
      this.stateArgs = [state, status];
      this.state.textContent = text(state, status);
    }

    // Starts a fresh run; its program starts once its script is loaded.
    start() {
      if (this.session) this.session.finish();
      this.session = null;
      this.screen.clear();
      this.announcer.reset();
      delete this.element.dataset.lines;
      const lacks = this.program.lacks();
      if (lacks.length) {
        this.screen.note(text('unsupportedNote', this.program.bits, lacks.map((key) => text(key))));
        this.setState('unsupported');
        return;
      }
      this.session = new Session(this);
      this.setState('loading');
      if (this.url) this.session.start(this.url);
    }

    loaded() {
      if (!window[this.program.factory]) {
        this.failedToLoad();
        return;
      }
      this.url = workerUrl(this.program);
      this.session?.start(this.url);
    }

    failedToLoad() {
      this.session?.finish('failed', text('failureNote', text('loadFailure')));
    }

    // Text that reached the textarea, however it came, is typed.
    take() {
      if (this.composing || !this.input.value) return;
      const value = this.input.value;
      this.input.value = '';
      this.session?.type(value);
    }

    key(event) {
      const session = this.session;
      const key = event.key;
      const ctrl = event.ctrlKey && !event.altKey && !event.metaKey;
      if (!session || this.composing) return;
      if (ctrl && (key === 'c' || key === 'C') && window.getSelection().isCollapsed) {
        session.interrupt();
      } else if (ctrl && (key === 'd' || key === 'D')) {
        session.endInput();
      } else if (key === 'Enter' && !event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey) {
        session.type('\n');
      } else if (key === 'Backspace' && !this.input.value) {
        session.erase();
      } else if (key === 'PageUp' || key === 'PageDown') {
        const page = this.element.clientHeight * 0.9;
        this.element.scrollBy(0, key === 'PageUp' ? -page : page);
      } else {
        return;
      }
      event.preventDefault();
    }
  }

  const terminals = [...document.querySelectorAll('.pane')].map((pane) => {
    const element = pane.querySelector('[data-program]');
    return new Terminal(pane, programs[element.dataset.program]);
  });

  // The page's language: the one chosen here before, else the browser's
  // first that the page has, else English.
  function storedLanguage() {
    try {
      return localStorage.getItem(kLanguageKey);
    } catch {
      return null;  // storage refused, as for some file:// pages
    }
  }

  function browserLanguage() {
    const wanted = (navigator.languages || [navigator.language]).map((tag) => String(tag).slice(0, 2));
    return wanted.find((tag) => tag in texts) || 'en';
  }

  function setLanguage(chosen) {
    language = chosen;
    document.documentElement.lang = chosen;
    document.querySelectorAll('[data-text]').forEach((element) => {
      element.textContent = text(element.dataset.text);
    });
    document.querySelectorAll('[data-label]').forEach((element) => {
      element.setAttribute('aria-label', text(element.dataset.label));
    });
    document.querySelectorAll('[data-lang]').forEach((element) => {
      element.hidden = element.dataset.lang !== chosen;
    });
    document.querySelectorAll('[data-language]').forEach((button) => {
      button.setAttribute('aria-pressed', String(button.dataset.language === chosen));
    });
    terminals.forEach((terminal) => {
      if (terminal.stateArgs) terminal.setState(...terminal.stateArgs);
    });
  }

  document.querySelectorAll('[data-language]').forEach((button) => {
    button.addEventListener('click', () => {
      setLanguage(button.dataset.language);
      try {
        localStorage.setItem(kLanguageKey, button.dataset.language);
      } catch {
        // the choice lasts for this page only
      }
    });
  });

  const stored = storedLanguage();
  setLanguage(stored in texts ? stored : browserLanguage());
  terminals.forEach((terminal) => terminal.start());

  // The programs' scripts load once the page has, each starting its
  // terminal's program when it arrives; meanwhile the page can be used.
  function loadPrograms() {
    terminals.forEach((terminal) => {
      if (!terminal.session) return;
      const script = document.createElement('script');
      script.src = terminal.program.script;
      script.onload = () => terminal.loaded();
      script.onerror = () => terminal.failedToLoad();
      document.body.append(script);
    });
  }
  if (document.readyState === 'complete') loadPrograms();
  else window.addEventListener('load', loadPrograms);
}());
