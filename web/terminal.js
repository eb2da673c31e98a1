// The page's two terminals. Each runs its own copy of the program, started
// as the page loads, and is that program's standard input and output: what
// is typed is echoed and sent a line at a time, when Enter is pressed, and
// the program's output appears as it writes it. A terminal's text is its
// transcript: the program's output and the echoed input.
'use strict';

(function () {
  // A module declaring a 64-bit memory of one page: valid only where the
  // engine has memory64.
  const memory64Module = new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
                                         0x05, 0x03, 0x01, 0x04, 0x01]);

  function lacksWebAssembly() {
    return typeof WebAssembly === 'object' ? [] : ['WebAssembly'];
  }

  function lacksFor64() {
    const lacks = lacksWebAssembly();
    if (lacks.length) return lacks;
    if (!WebAssembly.validate(memory64Module)) lacks.push('memory64 (WebAssembly memory beyond 4 GiB)');
    if (typeof WebAssembly.Suspending !== 'function' || typeof WebAssembly.promising !== 'function') {
      lacks.push('JSPI (JavaScript Promise Integration, which lets the program wait for input)');
    }
    return lacks;
  }

  const programs = {
    wasm32: {name: '32-bit', factory: () => window.NumberEntryWasm32, lacks: lacksWebAssembly},
    wasm64: {name: '64-bit', factory: () => window.NumberEntryWasm64, lacks: lacksFor64},
  };

  const encoder = new TextEncoder();

  // One run of the program in a terminal.
  class Session {
    constructor(terminal) {
      this.terminal = terminal;
      this.transcript = '';
      this.line = '';        // typed, not yet sent
      this.sent = [];        // lines sent, not yet read: Uint8Arrays
      this.ended = false;    // Ctrl-D was pressed
      this.running = true;
      this.waiting = null;   // the program's read, waiting for a line
      this.decoder = new TextDecoder();
    }

    run() {
      const module = this.terminal.program.factory()({
        readInput: (maxBytes) => this.read(maxBytes),
        writeOutput: (fd, bytes) => this.write(bytes),
      });
      module.then((program) => program.startMain([]))
        .then((status) => this.finish(`[exit status ${status}]`),
              (error) => this.finish(`[stopped: ${error}]`));
    }

    // A later run took the terminal: this one ends unseen.
    abandon() {
      this.ended = true;
      this.answer();
    }

    show() {
      if (this.terminal.session !== this) return;
      const element = this.terminal.element;
      element.textContent = this.transcript + this.line;
      element.scrollTop = element.scrollHeight;
    }

    write(bytes) {
      this.transcript += this.decoder.decode(bytes, {stream: true});
      this.show();
    }

    read(maxBytes) {
      return new Promise((resolve) => {
        this.waiting = {maxBytes, resolve};
        this.answer();
      });
    }

    // Gives the waiting read what has been sent, up to its size; at the end
    // of input, nothing.
    answer() {
      if (!this.waiting || (this.sent.length === 0 && !this.ended)) return;
      const {maxBytes, resolve} = this.waiting;
      this.waiting = null;
      const parts = [];
      let size = 0;
      while (this.sent.length && size < maxBytes) {
        const first = this.sent[0];
        const part = first.subarray(0, maxBytes - size);
        parts.push(part);
        size += part.length;
        if (part.length === first.length) this.sent.shift();
        else this.sent[0] = first.subarray(part.length);
      }
      const bytes = new Uint8Array(size);
      let at = 0;
      for (const part of parts) {
        bytes.set(part, at);
        at += part.length;
      }
      resolve(bytes);
    }

    send(text) {
      if (text) this.sent.push(encoder.encode(text));
      this.answer();
    }

    get accepting() {
      return this.running && !this.ended;
    }

    type(text) {
      if (!this.accepting) return;
      this.line += text;
      this.show();
    }

    erase() {
      if (!this.accepting) return;
      this.line = this.line.slice(0, -1);
      this.show();
    }

    enter() {
      if (!this.accepting) return;
      this.transcript += this.line + '\n';
      this.send(this.line + '\n');
      this.line = '';
      this.show();
    }

    // Sends what is typed, without a line end, then ends the input. The
    // transcript goes on on a line of its own.
    endInput() {
      if (!this.accepting) return;
      if (this.line) this.transcript += this.line + '\n';
      this.send(this.line);
      this.line = '';
      this.ended = true;
      this.answer();
      this.show();
    }

    finish(last) {
      this.running = false;
      this.line = '';
      if (this.transcript && !this.transcript.endsWith('\n')) this.transcript += '\n';
      this.transcript += last;
      if (this.terminal.session === this) this.terminal.element.dataset.state = 'exited';
      this.show();
    }
  }

  class Terminal {
    constructor(element, program) {
      this.element = element;
      this.program = program;
      this.session = null;
      element.addEventListener('keydown', (event) => this.key(event));
      element.addEventListener('paste', (event) => this.paste(event));
      element.addEventListener('click', () => element.focus());
    }

    start() {
      if (this.session) this.session.abandon();
      this.session = null;
      const lacks = this.program.lacks();
      if (lacks.length) {
        this.element.dataset.state = 'unsupported';
        this.element.textContent = `This browser cannot run ${this.program.name} WebAssembly ` +
          `here: it lacks ${lacks.join(' and ')}.`;
        return;
      }
      this.element.dataset.state = 'running';
      this.element.textContent = '';
      this.session = new Session(this);
      this.session.run();
    }

    key(event) {
      const session = this.session;
      if (!session) return;
      const key = event.key;
      if (event.ctrlKey && !event.altKey && !event.metaKey && (key === 'd' || key === 'D')) {
        session.endInput();
      } else if (event.ctrlKey || event.metaKey || event.altKey) {
        return;  // the browser's own shortcuts
      } else if (key === 'Enter') {
        session.enter();
      } else if (key === 'Backspace') {
        session.erase();
      } else if (key.length === 1) {
        session.type(key);
      } else {
        return;
      }
      event.preventDefault();
    }

    // Pasted text is typed, each line end an Enter.
    paste(event) {
      const session = this.session;
      if (!session) return;
      event.preventDefault();
      const text = event.clipboardData.getData('text/plain').replace(/\r\n?/g, '\n');
      text.split('\n').forEach((line, i) => {
        if (i > 0) session.enter();
        session.type(line);
      });
    }
  }

  const terminals = {};
  document.querySelectorAll('[data-program]').forEach((element) => {
    terminals[element.dataset.program] = new Terminal(element, programs[element.dataset.program]);
  });
  document.querySelectorAll('[data-run-again]').forEach((button) => {
    const terminal = terminals[button.dataset.runAgain];
    button.addEventListener('click', () => {
      terminal.start();
      terminal.element.focus();
    });
  });
  Object.values(terminals).forEach((terminal) => terminal.start());
}());
