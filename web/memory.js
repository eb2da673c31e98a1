// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// A picture of a program's memory, beside its terminal: the space it can
// address (all of 4 GiB for 32-bit addresses; for a 64-bit memory, the
// most its module declares it may grow to), the memory it uses as it
// starts, and the block it asks for, placed when granted, or shown not
// fitting when refused. Its caption says the same in words. It changes
// at the start, at the request and at the end of a run, never while the
// program writes.
//
// Both pictures are drawn on one scale, from 0 to the larger space, with
// the end of 32-bit addresses (4 GiB) marked on each, so that the two
// compare at a glance. What is too small to see at that scale (the
// memory in use, the part of a refused block past the space's end) is
// drawn again in two enlarged views, each kWindow bytes wide: the first
// kWindow bytes, and the kWindow around 4 GiB.
'use strict';

(function () {
  const {language} = window.numberEntry;
  const kBlockBytes = 4294967292;
  const k32BitSpace = 2 ** 32;
  const kWindow = 64 * 2 ** 20;
  // The views, each a window [from, to) of addresses; the whole one ends
  // at the scale, which the pictures share.
  const views = [
    {name: 'whole', from: () => 0, to: (scale) => scale},
    {name: 'start', from: () => 0, to: () => kWindow},
    {name: 'wall', from: () => k32BitSpace - kWindow / 2, to: () => k32BitSpace + kWindow / 2},
  ];
  const pictures = [];

  // The scale: the largest space of the pictures that know theirs.
  const scale = () => Math.max(k32BitSpace, ...pictures.map((picture) => picture.figures?.space || 0));

  class MemoryPicture {
    constructor(element, bits) {
      this.element = element;
      this.bits = bits;
      const part = (parent, className, tag = 'div') => {
        const made = document.createElement(tag);
        made.className = className;
        parent.append(made);
        return made;
      };
      // The bars are drawn for the eye; the caption is what they say. In
      // each view, the first row is the space, the second, for a refused
      // block, the block where it would lie, running past the space's end.
      const bar = part(element, 'memory-bar');
      bar.setAttribute('aria-hidden', 'true');
      let parent = bar;
      this.views = views.map((view) => {
        if (view.name === 'start') {
          this.enlarged = part(bar, 'memory-enlarged');
          parent = part(bar, 'memory-insets');
        }
        const box = part(parent, `memory-view memory-view-${view.name}`);
        box.dataset.view = view.name;
        const track = part(box, 'memory-track');
        const drawn = {view, box, track};
        for (const name of ['space', 'beyond', 'used', 'block', 'asked', 'over', 'wall']) {
          drawn[name] = part(track, `memory-${name}`);
        }
        const scaleRow = part(box, 'memory-scale');
        drawn.start = part(scaleRow, 'memory-zero', 'span');
        drawn.wallLabel = part(scaleRow, 'memory-wall-label', 'span');
        drawn.end = part(scaleRow, 'memory-end', 'span');
        return drawn;
      });
      this.endLabel = this.views[0].end;
      const caption = part(element, 'memory-text', 'figcaption');
      this.lines = [0, 1, 2, 3, 4].map(() => part(caption, 'memory-line', 'p'));
      pictures.push(this);
      this.clear();
    }

    // Before a run's program has started; `why` says why nothing is shown.
    clear(why = 'memoryWaiting') {
      const had = this.figures;
      this.figures = null;
      this.element.dataset.outcome = 'none';
      delete this.element.dataset.space;
      delete this.element.dataset.used;
      delete this.element.dataset.size;
      delete this.element.dataset.stopped;
      delete this.element.dataset.recorded;
      this.lines.forEach((line) => { line.hidden = true; });
      language.show(this.lines[0], why);
      this.lines[0].hidden = false;
      this.draw();
      if (had) redrawOthers(this);
    }

    line(index, key, ...args) {
      language.show(this.lines[index], key, ...args);
      this.lines[index].hidden = false;
    }

    // The program started: {size, maximum, bits} of its memory, in bytes,
    // as its Worker found them; `recorded`, where it is a recorded run's,
    // says where and when it was recorded.
    start(memory, recorded = null) {
      if (!memory || !memory.size) return;
      const space = this.bits === 32 ? k32BitSpace : memory.maximum;
      if (!space) return;
      const before = scale();
      this.figures = {space, used: memory.size, size: memory.size};
      Object.assign(this.element.dataset, {outcome: 'waiting', space, used: memory.size, size: memory.size});
      this.line(0, `memorySpace${this.bits}`, space);
      this.line(1, 'memoryUsed', memory.size);
      this.line(2, 'memoryNotAsked', kBlockBytes);
      this.lines[3].hidden = true;
      this.lines[4].hidden = true;
      if (recorded) {
        this.element.dataset.recorded = '';
        this.line(4, 'memoryRecorded', recorded.browser, recorded.date);
      }
      this.draw();
      if (scale() !== before) redrawOthers(this);
    }

    // The request for the block was answered: `size` is the memory's size
    // after it, which only a granted block makes as large as the block.
    // Gives the sentence that says why, as a key of texts.js and its
    // arguments, for the announcement.
    request(size) {
      const figures = this.figures;
      if (!figures || this.element.dataset.outcome !== 'waiting') return null;
      figures.size = size;
      this.element.dataset.size = size;
      let why;
      if (size >= kBlockBytes) {
        this.element.dataset.outcome = 'granted';
        this.line(2, 'memoryGranted', kBlockBytes, size);
        why = ['memoryHeardGranted', kBlockBytes, size, figures.space];
      } else {
        this.element.dataset.outcome = 'refused';
        const free = figures.space - figures.used;
        this.line(2, 'memoryRefused', kBlockBytes, free, kBlockBytes - free);
        why = ['memoryHeardRefused', kBlockBytes, kBlockBytes - free];
      }
      this.draw();
      return why;
    }

    // The run ended: `how` is 'exited' (the program released the block
    // and returned) or 'stopped' (its Worker, and the memory, are gone).
    end(how) {
      if (!this.figures) return;
      const outcome = this.element.dataset.outcome;
      if (how === 'exited') {
        if (outcome === 'granted') this.element.dataset.outcome = 'released';
        this.line(3, outcome === 'granted' ? 'memoryReleased' : 'memoryEnded');
      } else {
        this.element.dataset.stopped = '';
        this.line(3, 'memoryStopped');
      }
      this.draw();
    }

    // Each part's place in each view, in percent of the view; a part
    // outside the view, or empty, is hidden.
    draw() {
      const figures = this.figures;
      if (!figures) {
        this.element.classList.add('memory-empty');

        return;
      }
      this.element.classList.remove('memory-empty');
      const outcome = this.element.dataset.outcome;
      const stopped = 'stopped' in this.element.dataset;
      const whole = scale();
      const {space, used} = figures;
      const blockEnd = used + kBlockBytes;
      const parts = {
        space: [0, space],
        beyond: [space, Infinity],
        used: stopped ? null : [0, used],
        block: !stopped && (outcome === 'granted' || outcome === 'released') ? [used, blockEnd] : null,
        asked: !stopped && outcome === 'refused' ? [used, Math.min(space, blockEnd)] : null,
        over: !stopped && outcome === 'refused' && blockEnd > space ? [space, blockEnd] : null,
        wall: [k32BitSpace, k32BitSpace],
      };
      for (const drawn of this.views) {
        const from = drawn.view.from(whole);
        const to = drawn.view.to(whole);
        const at = (address) => 100 * (Math.min(Math.max(address, from), to) - from) / (to - from);
        for (const [name, range] of Object.entries(parts)) {
          const element = drawn[name];
          const inside = range && range[0] <= to && range[1] >= from && (name === 'wall' || range[1] > range[0]) &&
            !(name === 'wall' && (range[0] <= from || range[0] >= to)) && !(name === 'beyond' && space >= to);
          element.hidden = !inside;
          if (!inside) continue;
          element.style.left = `${at(range[0]).toFixed(4)}%`;
          element.style.width = `${(at(range[1]) - at(range[0])).toFixed(4)}%`;
        }
        // The view around 4 GiB counts from it.
        if (drawn.view.name === 'wall') {
          language.show(drawn.start, 'memoryBefore', k32BitSpace - from);
          language.show(drawn.end, 'memoryAfter', to - k32BitSpace);
        } else {
          language.show(drawn.start, 'memoryZero', from);
          language.show(drawn.end, 'memorySize', to);
        }
        const wallInside = k32BitSpace > from && k32BitSpace < to;
        drawn.wallLabel.hidden = !wallInside;
        if (wallInside) {
          language.show(drawn.wallLabel, 'memorySize', k32BitSpace);
          drawn.wallLabel.style.left = `${at(k32BitSpace).toFixed(4)}%`;
        }
      }
      // How much the enlarged views enlarge: their window against the
      // whole, each being half as wide.
      const times = Math.round(whole / (2 * kWindow));
      this.element.dataset.scale = whole;
      this.element.dataset.enlarged = times;
      language.show(this.enlarged, 'memoryEnlarged', times, kWindow);
    }
  }

  // The scale changed with one picture's space: the others follow.
  function redrawOthers(changed) {
    pictures.forEach((picture) => { if (picture !== changed) picture.draw(); });
  }

  window.numberEntry.MemoryPicture = MemoryPicture;
  window.numberEntry.memoryWindow = kWindow;
}());
