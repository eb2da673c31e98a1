// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// A picture of a program's memory, beside its terminal: the space it can
// address (all of 4 GiB for 32-bit addresses; for a 64-bit memory, the
// most its module declares it may grow to), the memory it uses as it
// starts, and the block it asks for, placed when granted, or shown not
// fitting when refused. Its caption says the same in words. It changes
// at the start, at the request and at the end of a run, never while the
// program writes.
'use strict';

(function () {
  const {language} = window.numberEntry;
  const kBlockBytes = 4294967292;
  const k32BitSpace = 2 ** 32;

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
      // The bars are drawn for the eye; the caption is what they say. The
      // first is the space, the second, for a refused block, the block
      // where it would lie, running past the space's end.
      const bar = part(element, 'memory-bar');
      bar.setAttribute('aria-hidden', 'true');
      const row = part(bar, 'memory-row');
      this.space = part(row, 'memory-space');
      this.used = part(this.space, 'memory-used');
      this.block = part(this.space, 'memory-block');
      part(row, 'memory-beyond');
      this.asked = part(bar, 'memory-row memory-asked');
      this.askedBlock = part(part(this.asked, 'memory-within'), 'memory-block');
      part(this.asked, 'memory-over');
      const scale = part(element, 'memory-scale');
      scale.setAttribute('aria-hidden', 'true');
      part(scale, 'memory-zero', 'span').textContent = '0';
      this.endLabel = part(scale, 'memory-end', 'span');
      const caption = part(element, 'memory-text', 'figcaption');
      this.lines = [0, 1, 2, 3].map(() => part(caption, 'memory-line', 'p'));
      this.clear();
    }

    // Before a run's program has started; `why` says why nothing is shown.
    clear(why = 'memoryWaiting') {
      this.figures = null;
      this.element.dataset.outcome = 'none';
      delete this.element.dataset.space;
      delete this.element.dataset.used;
      delete this.element.dataset.size;
      delete this.element.dataset.stopped;
      this.lines.forEach((line) => { line.hidden = true; });
      language.show(this.lines[0], why);
      this.lines[0].hidden = false;
      this.draw();
    }

    line(index, key, ...args) {
      language.show(this.lines[index], key, ...args);
      this.lines[index].hidden = false;
    }

    // The program started: {size, maximum, bits} of its memory, in bytes,
    // as its Worker found them.
    start(memory) {
      if (!memory || !memory.size) return;
      const space = this.bits === 32 ? k32BitSpace : memory.maximum;
      if (!space) return;
      this.figures = {space, used: memory.size, size: memory.size};
      Object.assign(this.element.dataset, {outcome: 'waiting', space, used: memory.size, size: memory.size});
      this.line(0, `memorySpace${this.bits}`, space);
      this.line(1, 'memoryUsed', memory.size);
      this.line(2, 'memoryNotAsked', kBlockBytes);
      this.lines[3].hidden = true;
      this.draw();
    }

    // The request for the block was answered: `size` is the memory's size
    // after it, which only a granted block makes as large as the block.
    request(size) {
      const figures = this.figures;
      if (!figures || this.element.dataset.outcome !== 'waiting') return;
      figures.size = size;
      this.element.dataset.size = size;
      if (size >= kBlockBytes) {
        this.element.dataset.outcome = 'granted';
        this.line(2, 'memoryGranted', kBlockBytes, size);
      } else {
        this.element.dataset.outcome = 'refused';
        const free = figures.space - figures.used;
        this.line(2, 'memoryRefused', kBlockBytes, free, kBlockBytes - free);
      }
      this.draw();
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

    // Widths in percent of the bar: the space, and past its end, when
    // the block is refused, what of the block does not fit.
    draw() {
      const figures = this.figures;
      const percent = (part, whole) => `${(100 * part / whole).toFixed(3)}%`;
      if (!figures) {
        this.element.classList.add('memory-empty');
        this.endLabel.removeAttribute('data-page-text');
        this.endLabel.textContent = '';
        return;
      }
      this.element.classList.remove('memory-empty');
      language.show(this.endLabel, 'memorySize', figures.space);
      const outcome = this.element.dataset.outcome;
      this.used.style.width = percent(figures.used, figures.space);
      this.block.style.left = percent(figures.used, figures.space);
      this.block.style.width = percent(kBlockBytes, figures.space);
      this.askedBlock.style.left = percent(figures.used, figures.space);
      this.block.hidden = outcome === 'waiting' || outcome === 'refused';
      this.asked.hidden = outcome !== 'refused';
    }
  }

  window.numberEntry.MemoryPicture = MemoryPicture;
}());
