// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// What a screen reader hears of a terminal: a log (role="log", polite,
// additions only) that holds one entry, the latest. New output is read
// out at most every kAnnounceMs, as written; a flood is announced once as
// it starts (with how to stop it), then at most every kFloodMs by its
// count of lines. When the run ends, its end is the last entry, and
// nothing about its output comes after it.
'use strict';

(function () {
  const {language} = window.numberEntry;
  const kAnnounceMs = 1000;
  const kFloodMs = 10000;
  // More new output than this between announcements makes a flood.
  const kAnnounceChars = 200;

  class Announcer {
    constructor(element) {
      this.element = element;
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

    // A new entry; the older ones go (unannounced: additions only), unless
    // kept, as the last output is before the end of a run.
    entry(keep = false) {
      if (!keep) this.element.replaceChildren();
      const entry = document.createElement('div');
      this.element.append(entry);
      return entry;
    }

    say(key, ...args) {
      language.show(this.entry(), key, ...args);
    }

    sayOutput(text) {
      const entry = this.entry();
      entry.lang = 'pl';
      entry.textContent = text;
    }

    // The run has ended: output not yet read out is, unless it was a
    // flood, and the end, by a key of texts.js, is the last entry.
    end(key, ...args) {
      const unsaid = this.flooding ? '' : this.text.slice(-kAnnounceChars);
      this.reset();
      if (unsaid) this.sayOutput(unsaid);
      language.show(this.entry(Boolean(unsaid)), key, ...args);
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
