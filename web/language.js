// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// The page's language: one at a time. Every text the page writes goes
// through `show`, which remembers its key, so that a switch rewrites it,
// notes already on a screen and the live regions included, with the lang
// of the language it is in.
'use strict';

(function () {
  const texts = window.numberEntryTexts;
  const kLanguageKey = 'number-entry.language';
  // Elements whose text `show` wrote: each keeps its key and arguments.
  const kShown = 'data-page-text';
  const shown = new WeakMap();
  const listeners = [];
  let current = 'en';

  // An argument given as {key} is itself a text of the page.
  function text(key, ...args) {
    const value = texts[current][key];
    const resolved = args.map((arg) => (Array.isArray(arg) ? arg.map(resolve) : resolve(arg)));
    return typeof value === 'function' ? value(...resolved) : value;
  }

  function resolve(arg) {
    return arg && typeof arg === 'object' && 'key' in arg ? text(arg.key) : arg;
  }

  function render(element) {
    const {key, args} = shown.get(element);
    element.textContent = text(key, ...args);
    element.lang = current;
  }

  // Writes the text of `key` into element, now and after each switch.
  function show(element, key, ...args) {
    shown.set(element, {key, args});
    element.setAttribute(kShown, key);
    render(element);
  }

  function stored() {
    try {
      return localStorage.getItem(kLanguageKey);
    } catch {
      return null;  // storage refused, as for some file:// pages
    }
  }

  function store(chosen) {
    try {
      localStorage.setItem(kLanguageKey, chosen);
    } catch {
      // the choice lasts for this page only
    }
  }

  // The browser's first language that the page has, else English.
  function browserLanguage() {
    const wanted = (navigator.languages || [navigator.language]).map((tag) => String(tag).slice(0, 2));
    return wanted.find((tag) => tag in texts) || 'en';
  }

  function set(chosen) {
    current = chosen;
    document.documentElement.lang = chosen;
    document.querySelectorAll('[data-text]').forEach((element) => {
      element.textContent = text(element.dataset.text);
    });
    // A label is in the page's language, whatever its element holds.
    document.querySelectorAll('[data-label]').forEach((element) => {
      element.setAttribute('aria-label', text(element.dataset.label));
      element.lang = chosen;
    });
    document.querySelectorAll('[data-lang]').forEach((element) => {
      element.hidden = element.dataset.lang !== chosen;
    });
    document.querySelectorAll('[data-language]').forEach((button) => {
      button.setAttribute('aria-pressed', String(button.dataset.language === chosen));
    });
    // What a live region said is not rewritten: it would be read out again.
    document.querySelectorAll(`[${kShown}]`).forEach((element) => {
      if (shown.has(element) && !element.closest('[aria-live="polite"], [aria-live="assertive"]')) render(element);
    });
    listeners.forEach((listener) => listener(chosen));
  }

  // The language chosen here before, else the browser's; the buttons
  // switch it and keep the choice.
  function start() {
    document.querySelectorAll('[data-language]').forEach((button) => {
      button.addEventListener('click', () => {
        set(button.dataset.language);
        store(button.dataset.language);
      });
    });
    const chosen = stored();
    set(chosen in texts ? chosen : browserLanguage());
  }

  window.numberEntry = Object.assign(window.numberEntry || {}, {
    language: {
      text,
      show,
      start,
      get current() { return current; },
      onChange: (listener) => listeners.push(listener),
    },
  });
}());
