// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// Loads a program's script (number-entry-wasm32.js or -wasm64.js, beside
// the page) as a classic script, which works from a folder (file://) as
// from a server, and makes the Worker's script of it. A failure says which
// file and why, as a note of texts.js; loading again tries afresh.
'use strict';

(function () {
  const {workerUrl} = window.numberEntry;

  const loads = new Map();  // of each program's script, so far

  // A Promise of {url} (the Worker's script) or {failure: [key, ...args]}.
  // A load after the first asks for the file afresh (a query of its own),
  // which an engine might otherwise take from its cache as it was.
  function load(program) {
    const count = (loads.get(program) || 0) + 1;
    loads.set(program, count);
    // What an earlier load defined is not taken for this one's.
    window[program.factory] = undefined;
    return new Promise((done) => {
      const script = document.createElement('script');
      script.src = count > 1 ? `${program.script}?load=${count}` : program.script;
      script.onload = () => {
        script.remove();
        if (typeof window[program.factory] === 'function') done({url: workerUrl(program)});
        else done({failure: ['noFactoryNote', program.script, program.factory]});
      };
      script.onerror = () => {
        script.remove();
        done({failure: ['missingNote', program.script]});
      };
      document.body.append(script);
    });
  }

  window.numberEntry.loadProgram = load;
}());
