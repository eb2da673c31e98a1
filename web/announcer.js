// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// What a screen reader hears of a terminal: a log (role="log", polite,
// additions only) that holds one entry, the latest. New output is read
// out at most every kAnnounceMs, as written; a flood is announced once as
// it starts (with how to stop it), then at most every kFloodMs by its
// count of lines. When the run ends, its end is the last entry, and
// nothing about its output comes after it. Each entry starts by naming
// its terminal, so that with both running a listener knows which spoke.
'use strict';

(function () {
  const {language} = window.numberEntry;
  const kAnnounceMs = 1000;
  const kFloodMs = 10000;
  // More new output than this between announcements makes a flood.
  const kAnnounceChars = 200;

  class Announcer {
    // `which` is the key of texts.js that names the terminal.
    constructor(element, which) {
      this.element = element;
      this.which = which;
      this.reset();
    }

    // Output written, and the count of lines written in all.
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
        this.say('floodStart', this.lines);
      } else if (this.text) {
        this.sayOutput(this.text);
      }
      this.announcedLines = this.lines;
      this.text = '';
    }

    // A new entry, the terminal's name and then its text, which `fill`
    // writes into the part given it, added whole; the older entries go
    // (unannounced: additions only), unless kept, as the last output is
    // before the end of a run.
    entry(fill, keep = false) {
      if (!keep) this.element.replaceChildren();
      const entry = document.createElement('div');
      const name = document.createElement('span');
      const text = document.createElement('span');
      language.show(name, this.which);
      fill(text);
      entry.append(name, text);
      this.element.append(entry);
    }

    say(key, ...args) {
      this.entry((text) => language.show(text, key, ...args));
    }

    sayOutput(output) {
      this.entry((text) => {
        text.lang = 'pl';
        text.textContent = output;
      });
    }

    // The run has ended: output not yet read out is, unless it was a
    // flood, and the end, by a key of texts.js, is the last entry.
    end(key, ...args) {
      const unsaid = this.flooding ? '' : this.text.slice(-kAnnounceChars);
      this.reset();
      if (unsaid) this.sayOutput(unsaid);
      this.entry((text) => language.show(text, key, ...args), Boolean(unsaid));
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
    }

    clear() {
      this.reset();
      this.element.replaceChildren();
    }
  }

  window.numberEntry.Announcer = Announcer;
}());
