// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// ESLint's settings for the project's JavaScript (tests/lint/run-eslint): its
// recommended rules, with the globals of where each file runs.
import js from '@eslint/js';
import globals from 'globals';
import {readFileSync, readdirSync} from 'node:fs';

// web/runtime/'s files are emscripten JavaScript libraries, which its
// preprocessor fills in for each web build: lines `#if NAME`, `#else` and
// `#endif`, and macros `{{{ NAME }}}`. Each is linted as each build sees it,
// the wasm32 one (Asyncify) and the wasm64 one (memory64), with the lines
// it leaves out blank and every macro a number of the same width, so that
// lines and columns stay where they are. A condition on a setting not
// named here stops the lint.
const webBuilds = [{MEMORY64: false, ASYNCIFY: true}, {MEMORY64: true, ASYNCIFY: false}];

function fillIn(text, settings) {
  const kept = [];  // of each open #if, whether its lines are in
  const lines = text.split('\n').map((line, index) => {
    const directive = /^\s*#(if|else|endif)\b\s*(\w*)/.exec(line);
    if (directive) {
      const [, word, name] = directive;
      if (word === 'if') {
        if (!(name in settings)) throw new Error(`line ${index + 1}: #if ${name}: no such setting in eslint.config.mjs`);
        kept.push(settings[name]);
      } else if (word === 'else') {
        kept.push(!kept.pop());
      } else {
        kept.pop();
      }
      return '';
    }
    if (!kept.every(Boolean)) return '';
    return line.replace(/\{\{\{[^}]*\}\}\}/g, (macro) => '0'.padEnd(macro.length));
  });
  return lines.join('\n');
}

// Beside emscripten's runtime, the libraries use its names, and their own
// helpers (`$NAME:`), which emscripten adds by NAME where a function names
// them in its __deps.
const runtimeDir = new URL('../../web/runtime/', import.meta.url);
const libraryHelpers = readdirSync(runtimeDir).filter((name) => name.endsWith('.js')).flatMap((name) =>
  [...readFileSync(new URL(name, runtimeDir), 'utf8').matchAll(/^ {2}\$(\w+)\s*:/gm)].map((match) => match[1]));
const emscriptenRuntime = ['mergeInto', 'LibraryManager', 'Module', 'wasmMemory', 'HEAPU8', 'HEAPU32',
  'updateGlobalBufferAndViews', 'getBinary', 'wasmBinaryFile', 'stackAlloc', 'Asyncify', 'ccall',
  'lengthBytesUTF8', 'stringToUTF8', 'ExitStatus', 'err', 'abort'];

const emscriptenLibrary = {
  meta: {name: 'emscripten-library'},
  preprocess: (text) => webBuilds.map((settings, index) => ({text: fillIn(text, settings), filename: `${index}.js`})),
  // A finding both builds see is shown once.
  postprocess: (lists) => {
    const seen = new Set();
    return lists.flat().filter((message) => {
      const key = `${message.line}:${message.column}:${message.ruleId}:${message.message}`;
      return !seen.has(key) && seen.add(key);
    });
  },
};

export default [
  // Never the npm packages or what the builds and releases make (among it
  // emscripten's generated output).
  {ignores: ['**/node_modules/', 'build/', 'dist/']},
  js.configs.recommended,
  // The page's scripts, run by the browser as classic scripts; a script
  // named for a Worker runs in one.
  {
    files: ['web/*.js'],
    languageOptions: {sourceType: 'script', globals: globals.browser},
  },
  {
    files: ['web/*worker*.js'],
    languageOptions: {sourceType: 'script', globals: globals.worker},
  },
  // emscripten's libraries, run in the browser and under node.
  {files: ['web/runtime/*.js'], processor: emscriptenLibrary},
  {
    files: ['web/runtime/*.js/*.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {
        ...globals.browser,
        ...globals.node,
        ...Object.fromEntries([...emscriptenRuntime, ...libraryHelpers].map((name) => [name, 'readonly'])),
      },
    },
  },
  // The browser tests, the page's benchmark and the README's picture of the
  // page, ES modules run by node; the functions they hand to the page
  // (page.evaluate) run in the browser.
  {
    files: ['tests/page/*.mjs', 'bench/*.mjs'],
    languageOptions: {sourceType: 'module', globals: {...globals.node, ...globals.browser}},
  },
  // The documents' checks of the page's words, and this file, run under node.
  {
    files: ['tests/documents/*.mjs', 'tests/lint/*.mjs'],
    languageOptions: {sourceType: 'module', globals: globals.node},
  },
  // The runner of the web programs under node, a CommonJS script.
  {
    files: ['tests/*.js'],
    languageOptions: {sourceType: 'commonjs', globals: globals.node},
  },
];
