// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// What a screen reader hears of a terminal: a log (role="log", polite,
// additions only) that holds one entry, the latest. New output is read
// out at most every kAnnounceMs, as written; a flood is announced once as
// it starts (with how to stop it), then at most every kFloodMs by its
// count of lines. When the run ends, its end is the last entry, and
// nothing about its output comes after it. Each entry starts by naming
// its terminal, so that with both running a listener knows which spoke.
// What the memory picture learnt (why the block was refused or granted)
// goes into the next entry, as one sentence. An entry is gone
// kForgetMs after it was added, so that a listener who browses the page
// later hears no stale copy of it.
'use strict';

(function () {
  const {language} = window.numberEntry;
  const kAnnounceMs = 1000;
  const kFloodMs = 10000;
  // More new output than this between announcements makes a flood.
  const kAnnounceChars = 200;
  const kForgetMs = 20000;

  // A part holding the program's output, which is Polish.
  const output = (text) => (part) => {
    part.lang = 'pl';
    part.textContent = text;
  };

  class Announcer {
    // `which` is the key of texts.js that names the terminal.
    constructor(element, which) {
      this.element = element;
      this.which = which;
      this.reset();
    }

    // Output written, and the count of lines written in all.
    // A sentence of the page's (a key of texts.js and its arguments) for
    // the next entry, after the output it comes with.
    note(key, ...args) {
      this.notes.push((part) => language.show(part, key, ...args));
      if (!this.timer) this.timer = setTimeout(() => this.announce(), kAnnounceMs);
    }

    add(text, lines) {
      this.lines = lines;
      if (!this.flooding) this.text = (this.text + text).slice(-kAnnounceChars - 1);
      if (!this.timer) this.timer = setTimeout(() => this.announce(), this.flooding ? kFloodMs : kAnnounceMs);
    }

    announce() {
      this.timer = 0;
      if (this.flooding) {
        // A flood that has stopped writing is over.
        if (this.lines === this.announcedLines) this.flooding = false;
        else this.say('floodGoesOn', this.lines);
      } else if (this.text.length > kAnnounceChars) {
        this.flooding = true;
        this.entry((part) => language.show(part, 'floodStart', this.lines), ...this.takeNotes());
      } else if (this.text || this.notes.length) {
        this.entry(...(this.text ? [output(this.text)] : []), ...this.takeNotes());
      }
      this.announcedLines = this.lines;
      this.text = '';
    }

    // A new entry, the terminal's name and then its parts, each written
    // by a `fill` into a part of its own, added whole; the older entries
    // go (unannounced: additions only).
    entry(...fills) {
      this.element.replaceChildren();
      const entry = document.createElement('div');
      const name = document.createElement('span');
      language.show(name, this.which);
      entry.append(name);
      fills.forEach((fill, index) => {
        const part = document.createElement('span');
        fill(part);
        if (index) entry.append(' ');
        entry.append(part);
      });
      this.element.append(entry);
      clearTimeout(this.forgetTimer);
      this.forgetTimer = setTimeout(() => this.forget(), kForgetMs);
    }

    takeNotes() {
      const notes = this.notes;
      this.notes = [];
      return notes;
    }

    say(key, ...args) {
      this.entry((part) => language.show(part, key, ...args));
    }

    sayOutput(text) {
      this.entry(output(text));
    }

    // The run has ended: output not yet read out is, unless it was a
    // flood, in the same entry as the end, by a key of texts.js, so that
    // a screen reader takes both: one of two entries added at once may
    // be dropped.
    end(key, ...args) {
      const unsaid = this.flooding ? '' : this.text.slice(-kAnnounceChars).trimEnd();
      const notes = this.takeNotes();
      this.reset();
      const said = (part) => language.show(part, key, ...args);
      this.entry(...(unsaid ? [output(unsaid)] : []), ...notes, said);
    }

    // Entries already read out go, unsaid, when the page's language changes.
    forget() {
      this.element.replaceChildren();
    }

    // A fresh run: nothing pending, nothing said.
    reset() {
      clearTimeout(this.timer);
      this.timer = 0;
      this.text = '';
      this.lines = 0;
      this.announcedLines = 0;
      this.flooding = false;
      this.notes = [];
    }

    clear() {
      this.reset();
      this.element.replaceChildren();
    }
  }

  window.numberEntry.Announcer = Announcer;
}());
