// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// What a terminal shows: blocks of whole lines, oldest first, then the
// last line as far as it goes (output not yet ended by a line end, what is
// typed, and text an input method is composing), then the cursor holding
// the textarea. Each frame's new lines make one block, so that older ones
// keep their layout and drop off whole. The program's output is Polish
// (lang="pl"); the page's own notes are in the page's language.
'use strict';

(function () {
  const {language} = window.numberEntry;
  // The most characters of whole lines a screen keeps; older lines scroll
  // away. Until the oldest block goes, it may hold up to twice this.
  const kScrollbackChars = 32 * 1024;

  class Screen {
    constructor(element, input) {
      this.element = element;
      this.shown = false;     // a run's first lines are drawn
      this.blocks = [];
      this.blockChars = 0;
      this.lastLine = document.createElement('div');
      this.lastLine.lang = 'pl';
      this.outputTail = document.createTextNode('');
      this.typed = document.createTextNode('');
      this.composed = document.createElement('span');
      this.composed.className = 'composed';
      this.cursor = document.createElement('span');
      this.cursor.className = 'cursor';
      this.cursor.append(input);
      this.lastLine.append(this.outputTail, this.typed, this.composed, this.cursor);
      element.append(this.lastLine);
      this.pending = '';      // written since the last frame
      this.pendingNotes = []; // page notes since the last frame, after pending
      this.typedText = '';
      this.composedText = '';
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
      this.composedText = '';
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

    // A line of the page's own, by its key in texts.js: a block of its
    // own, without a line end, after what is written so far.
    note(key, ...args) {
      this.pendingNotes.push({key, args});
      this.update();
    }

    // The end of the line being typed (the caller bounds it).
    type(text) {
      this.typedText = text;
      this.update();
    }

    // What an input method is composing, shown at the cursor until it is
    // committed or cancelled.
    compose(text) {
      this.composedText = text;
      this.update();
    }

    update() {
      if (!this.frame) this.frame = requestAnimationFrame(() => this.draw());
    }

    addBlock(text) {
      const block = document.createElement('div');
      block.textContent = text;
      block.lang = 'pl';
      this.element.insertBefore(block, this.lastLine);
      this.blocks.push(block);
      this.blockChars += text.length;
      return block;
    }

    addNote({key, args}) {
      const block = this.addBlock('');
      block.className = 'note';
      language.show(block, key, ...args);
      this.blockChars += block.textContent.length;
    }

    // Lines that alone fill the scrollback are all that is shown. In a
    // flood that is every frame: they go into the block already there, as
    // new text of its text node, since a new element each frame grows
    // Chromium's renderer memory without bound (about 0.4 MiB/s), and so
    // does laying out the same text anew each frame, more slowly.
    replaceBlocks(text) {
      const [first, ...older] = this.blocks;
      older.forEach((block) => block.remove());
      if (first && first.className !== 'note' && first.firstChild) {
        // A flood of one line repeated gives the same text each frame:
        // left as it is, it is not laid out again.
        if (first.firstChild.data !== text) first.firstChild.data = text;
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
      this.pendingNotes.forEach((note) => this.addNote(note));
      this.pendingNotes = [];
      // The oldest block goes once the rest alone fill the scrollback.
      while (this.blocks.length > 1 && this.blockChars - this.blocks[0].textContent.length >= kScrollbackChars) {
        this.blockChars -= this.blocks[0].textContent.length;
        this.blocks.shift().remove();
      }
      if (this.typed.data !== this.typedText) this.typed.data = this.typedText;
      if (this.composed.textContent !== this.composedText) this.composed.textContent = this.composedText;
      if (this.atBottom) this.element.scrollTop = this.element.scrollHeight;
      // For the page benchmark (bench/page.mjs): when a run first shows lines.
      if (!this.shown && this.blocks.length) {
        this.shown = true;
        performance.mark(`${this.element.dataset.program} shown`);
      }
    }

    // Scrolls by most of a screen: up (back in the output) or down.
    scrollPage(up) {
      const page = this.element.clientHeight * 0.9;
      this.element.scrollBy(0, up ? -page : page);
    }
  }

  window.numberEntry.Screen = Screen;
}());
