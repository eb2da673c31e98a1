// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// Loads a program's script (number-entry-wasm32.js or -wasm64.js, beside
// the page) as a classic script, which works from a folder (file://) as
// from a server, and makes the Worker's script of it. A failure says which
// file and why, as a note of texts.js; loading again tries afresh.
'use strict';

(function () {
  const {workerUrl} = window.numberEntry;

  // A Promise of {url} (the Worker's script) or {failure: [key, ...args]}.
  function load(program) {
    return new Promise((done) => {
      const script = document.createElement('script');
      script.src = program.script;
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
