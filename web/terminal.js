// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// The page's two terminals, each a screen (screen.js), a run of its
// program (session.js), what screen readers hear of it (announcer.js) and
// its controls, with the program's script loaded by loader.js. A
// terminal is the program's standard input and output.
//
// Typing goes through a textarea at the cursor, so that a tap opens an
// on-screen keyboard and text from an IME, paste or dictation arrives as
// typed text. Keys typed before the program is ready are kept for it.
'use strict';

(function () {
  const {language, Screen, Announcer, MemoryPicture, Session, loadProgram} = window.numberEntry;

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

  // Inputs whose text a beforeinput event gives whole.
  const kWholeInputs = ['insertText', 'insertFromPaste', 'insertFromDrop', 'insertReplacementText'];

  // States whose announcement is the note itself, which says why.
  const kFailures = ['failed', 'notStarted', 'loadFailed'];
  // How often the state line counts a flood's lines.
  const kFloodStateMs = 1000;
  // The most numbers the program reads: as many as its block holds.
  const kMostNumbers = 1073741823;
  const kInt32 = 2 ** 31;

  // The lines a run writes in all, the prompt included, for the count
  // it was given (its first line), read as the program reads an int32:
  // blanks, a sign and digits, a count too large for it its largest.
  // Undefined where the count is no number, and the run writes no more.
  function linesOf(count) {
    const digits = /^\s*([+-]?)(\d+)/.exec(count || '');
    if (!digits) return undefined;
    const value = digits[1] === '-' ? -Number(digits[2]) : Number(digits[2]);
    const read = Math.min(Math.max(value, -kInt32), kInt32 - 1);
    return 1 + Math.min(Math.max(read, 0), kMostNumbers);
  }

  class Terminal {
    constructor(pane, program) {
      this.pane = pane;
      this.element = pane.querySelector('[data-program]');
      this.program = program;
      this.state = pane.querySelector('[data-state-of]');
      this.controls = {};
      for (const name of ['interrupt', 'end', 'again']) {
        this.controls[name] = pane.querySelector(`[data-control="${name}"]`);
      }
      this.input = document.createElement('textarea');
      this.input.dataset.label = `input${program.bits}`;
      // wrap="off" keeps a long paste on one line of the textarea's layout.
      for (const [name, value] of Object.entries({autocapitalize: 'off', autocomplete: 'off',
                                                   autocorrect: 'off', spellcheck: 'false',
                                                   enterkeyhint: 'send', rows: '1', wrap: 'off'})) {
        this.input.setAttribute(name, value);
      }
      this.screen = new Screen(this.element, this.input);
      this.announcer = new Announcer(pane.querySelector('.announcer'), `heard${program.bits}`);
      this.memory = new MemoryPicture(pane.querySelector('[data-memory-of]'), program.bits);
      this.floodShown = 0;  // when the state line last counted a flood
      // What was announced stays unsaid in the other language: a live
      // region's rewritten entry would be read out again.
      language.onChange(() => this.announcer.forget());
      this.session = null;
      this.url = null;        // the Worker's script, once loaded
      this.loading = false;
      this.loadFailed = false;
      this.toldEnded = false; // the note on how to start again is shown
      this.composing = false;

      // What a screen reader says of the input on focus: its label, and
      // the terminal's last line, as the screen shows it then.
      this.lastSaid = document.createElement('span');
      this.lastSaid.hidden = true;
      this.lastSaid.id = `last-line-${program.bits}`;
      pane.append(this.lastSaid);
      this.input.setAttribute('aria-describedby', this.lastSaid.id);
      this.input.addEventListener('focus', () => this.describe());
      this.input.addEventListener('keydown', (event) => this.key(event));
      this.input.addEventListener('compositionstart', () => { this.composing = true; });
      this.input.addEventListener('compositionend', () => {
        this.composing = false;
        this.take();
      });
      this.input.addEventListener('input', () => this.take());
      // A paste, and text given whole where the engine lets it be taken
      // before the textarea holds it, skip the textarea: inserting 1 MiB
      // into it takes the engine a quarter of a second or more, and its
      // undo history keeps it.
      this.input.addEventListener('paste', (event) => {
        const pasted = event.clipboardData?.getData('text/plain');
        if (!pasted) return;
        event.preventDefault();
        this.typed(pasted);
      });
      this.input.addEventListener('beforeinput', (event) => {
        if (!event.cancelable || event.isComposing || this.composing || !kWholeInputs.includes(event.inputType)) return;
        const given = event.data ?? event.dataTransfer?.getData('text/plain');
        if (typeof given !== 'string') return;
        event.preventDefault();
        this.typed(given);
      });
      // A tap or click focuses the input, unless it selected text to copy.
      this.element.addEventListener('click', () => {
        if (window.getSelection().isCollapsed) this.focus();
      });
      // A control that goes disabled as it is used hands the focus to the
      // terminal, which the next key reaches.
      this.controls.interrupt.addEventListener('click', () => {
        this.session?.interrupt('stopped');
        this.focus();
      });
      this.controls.end.addEventListener('click', () => {
        this.session?.endInput();
        this.focus();
      });
      this.controls.again.addEventListener('click', () => {
        this.start();
        this.focus();
      });
    }

    focus() {
      this.input.focus({preventScroll: true});
    }

    // The terminal's last line that holds anything, in its language: the
    // prompt, a number line, a note of the page's.
    describe() {
      const lines = [...this.element.children].reverse();
      for (const element of lines) {
        const text = element.textContent.split('\n').map((line) => line.trim()).filter(Boolean).at(-1);
        if (!text) continue;
        this.lastSaid.textContent = text;
        this.lastSaid.lang = element.closest('[lang]')?.lang || language.current;
        return;
      }
      this.lastSaid.textContent = '';
    }

    setState(state, ...args) {
      this.element.dataset.state = state;
      language.show(this.state, state, ...args);
      this.changed();
    }

    // The controls follow the run: each is enabled only when it can act.
    changed() {
      const session = this.session;
      this.controls.interrupt.disabled = !session?.running;
      this.controls.end.disabled = !session?.accepting;
      this.controls.again.disabled = this.element.dataset.state === 'unsupported';
    }

    // The program floods: the state line counts its lines, at most every
    // kFloodStateMs, until it reads again.
    // With the rate since the flood began, and the time left at that rate.
    flood(lines) {
      const now = performance.now();
      const flooding = this.element.dataset.state === 'flooding';
      if (flooding && now - this.floodShown < kFloodStateMs) return;
      if (!flooding) this.floodFrom = {time: now, lines};
      this.floodShown = now;
      const seconds = (now - this.floodFrom.time) / 1000;
      const perSecond = seconds > 0 ? (lines - this.floodFrom.lines) / seconds : 0;
      const total = linesOf(this.session?.firstLine);
      const left = perSecond > 0 && total !== undefined ? Math.max(0, total - lines) / perSecond : undefined;
      this.setState('flooding', lines, perSecond, left);
    }

    // Called by the session as it ends.
    announceEnd(state, note, status) {
      if (kFailures.includes(state)) this.announcer.end(...note);
      else this.announcer.end(state, status);
    }

    // Starts a fresh run; its program starts once its script is loaded.
    start() {
      if (this.session) this.session.finish();
      this.session = null;
      this.screen.clear();
      this.announcer.clear();
      this.toldEnded = false;
      this.memory.clear();
      delete this.element.dataset.lines;
      const lacks = this.program.lacks();
      if (lacks.length) {
        this.screen.note('unsupportedNote', this.program.bits, lacks.map((key) => ({key})));
        this.memory.clear('memoryUnavailable');
        if (this.program.bits === 64 && window.numberEntryRecorded) this.showRecorded(window.numberEntryRecorded);
        this.setState('unsupported');
        return;
      }
      this.session = new Session(this, this.program);
      this.setState('loading');
      if (this.url) this.session.start(this.url);
      else if (this.loadFailed) this.load();
    }

    // A recorded run in place of the program, marked as recorded: its
    // dialogue on the screen, its memory in the picture.
    showRecorded(recorded) {
      this.screen.note('recordedNote', recorded.browser, recorded.date);
      // The notes above come before the dialogue.
      this.screen.draw();
      this.screen.write(recorded.dialogue.map(([, text]) => text).join(''));
      this.screen.note('exitNote', recorded.status);
      this.memory.start(recorded.memory, recorded);
      this.memory.request(recorded.grown);
      this.memory.end('exited');
    }

    // The program's module did not start: the next run loads its script
    // afresh.
    notStarted() {
      if (this.url) URL.revokeObjectURL(this.url);
      this.url = null;
      this.loadFailed = true;
    }

    // Loads the program's script; a failure ends the run waiting for it.
    load() {
      if (this.loading || this.url || !this.session) return;
      this.loading = true;
      this.loadFailed = false;
      loadProgram(this.program).then((result) => {
        this.loading = false;
        if (result.url) {
          this.url = result.url;
          this.session?.start(this.url);
        } else {
          this.loadFailed = true;
          this.session?.finish('loadFailed', result.failure);
        }
      });
    }

    // Text that reached the textarea, however it came, is typed; while an
    // input method composes it, it is shown at the cursor.
    take() {
      if (this.composing) {
        this.screen.compose(this.input.value);
        return;
      }
      this.screen.compose('');
      if (!this.input.value) return;
      const value = this.input.value;
      this.input.value = '';
      this.typed(value);
    }

    typed(text) {
      if (this.session?.accepting) this.session.type(text);
      else this.ended();
    }

    // Typing into a terminal whose program has ended says how to start it.
    ended() {
      if (this.toldEnded || !this.session || this.session.running) return;
      this.toldEnded = true;
      this.screen.note('endedNote');
    }

    key(event) {
      const session = this.session;
      const key = event.key;
      const ctrl = event.ctrlKey && !event.altKey && !event.metaKey;
      const plain = !event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey;
      if (this.composing || event.isComposing) return;
      if (key === 'PageUp' || key === 'PageDown') {
        this.screen.scrollPage(key === 'PageUp');
      } else if (!session) {
        return;
      } else if (ctrl && (key === 'c' || key === 'C') && window.getSelection().isCollapsed) {
        session.interrupt();
      } else if (ctrl && (key === 'd' || key === 'D')) {
        session.endInput();
      } else if (ctrl && (key === 'u' || key === 'U')) {
        session.eraseLine();
      } else if (ctrl && (key === 'w' || key === 'W')) {
        session.eraseWord();
      } else if (key === 'Enter' && plain) {
        if (session.accepting) session.type('\n');
        else this.ended();
      } else if (key === 'Backspace' && !this.input.value) {
        session.erase();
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

  // A line sent to both terminals, as if typed into each.
  const both = document.querySelector('[data-both]');
  both.addEventListener('submit', (event) => {
    event.preventDefault();
    const line = both.querySelector('input');
    terminals.forEach((terminal) => terminal.typed(`${line.value}\n`));
    line.value = '';
  });
  // The presenter view: large text, the two panes side by side.
  const presenter = both.querySelector('[data-presenter]');
  presenter.addEventListener('click', () => {
    const on = presenter.getAttribute('aria-pressed') !== 'true';
    presenter.setAttribute('aria-pressed', String(on));
    document.body.classList.toggle('presenter', on);
  });

  // A phone's keyboard for the inputs: of numbers, which is all the
  // program reads, while the button is pressed; else of all keys, for
  // whatever else a student tries.
  const numberKeys = both.querySelector('[data-number-keys]');
  const keyboard = () => {
    const numbers = numberKeys.getAttribute('aria-pressed') === 'true';
    [...terminals.map((terminal) => terminal.input), both.querySelector('input')].forEach((input) => {
      input.setAttribute('inputmode', numbers ? 'numeric' : 'text');
    });
  };
  numberKeys.addEventListener('click', () => {
    numberKeys.setAttribute('aria-pressed', String(numberKeys.getAttribute('aria-pressed') !== 'true'));
    keyboard();
  });
  keyboard();

  language.start();
  terminals.forEach((terminal) => terminal.start());

  // The programs' scripts load once the page has, each starting its
  // terminal's program when it arrives; meanwhile the page can be used.
  const loadPrograms = () => terminals.forEach((terminal) => terminal.load());
  if (document.readyState === 'complete') loadPrograms();
  else window.addEventListener('load', loadPrograms);
}());
