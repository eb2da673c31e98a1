// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// What a user reads of the page's words, as tables, and the checks of
// web/texts.js and web/index.html against them that need no browser:
// tests/documents/check-texts.mjs runs them in the documents' tier, and the
// browser test (web-test.mjs) holds the page's state lines to stateTexts.
// Nothing here drives a browser, so nothing here needs npm's packages.

// What the main controls and notes say in each language, here as a
// user reads them, so that texts.js cannot swap or lose one unseen.
export const spoken = {
  en: {stop: 'Stop', end: 'End input', again: 'Run', againAfter: ' again',
       interruptNote: '[interrupted]', exitNote: ['[exit status 0]', 0]},
  pl: {stop: 'Zatrzymaj', end: 'Zakończ wejście', again: 'Uruchom ponownie', againAfter: '',
       interruptNote: '[przerwano]', exitNote: ['[kod wyjścia 0]', 0]},
};
// The state line of a pane in each state of its program, in each language,
// as a user reads it (an ended run's status is 0): the page's state lines
// and texts.js are both held to this table. The live region says the
// same as a run ends.
export const stateTexts = {
  en: {loading: 'Loading the program…', running: 'Running', exited: 'Exited with status 0',
       interrupted: 'Stopped with Ctrl-C', stopped: 'Stopped with the Stop button', failed: 'Stopped by an error',
       notStarted: 'Could not be started', loadFailed: 'Not loaded', unsupported: 'Not available in this browser'},
  pl: {loading: 'Wczytywanie programu…', running: 'Działa', exited: 'Zakończył działanie z kodem wyjścia 0',
       interrupted: 'Zatrzymany klawiszami Ctrl-C', stopped: 'Zatrzymany przyciskiem „Zatrzymaj”',
       failed: 'Przerwany z powodu błędu', notStarted: 'Nie udało się go uruchomić', loadFailed: 'Nie udało się go wczytać',
       unsupported: 'Niedostępny w tej przeglądarce'},
};

// sayer(texts): say(lang, key, ...args), one of the page's words.
export const sayer = (texts) => (lang, key, ...args) => {
  const value = texts[lang][key];
  return typeof value === 'function' ? value(...args) : value;
};

// The tables of what a user reads, against texts.js.
export function spokenProblems(texts) {
  const say = sayer(texts);
  const problems = [];
  for (const [lang, table] of Object.entries(spoken)) {
    for (const [key, want] of Object.entries(table)) {
      const [text, ...args] = Array.isArray(want) ? want : [want];
      if (say(lang, key, ...args) !== text) {
        problems.push(`${lang}.${key}: expected ${JSON.stringify(text)}, found ${JSON.stringify(say(lang, key, ...args))}`);
      }
    }
    for (const [state, text] of Object.entries(stateTexts[lang])) {
      if (say(lang, state, 0) !== text) {
        problems.push(`${lang}.${state} (a state line): expected ${JSON.stringify(text)}, found ${JSON.stringify(say(lang, state, 0))}`);
      }
    }
    const missing = Object.keys(texts.en).filter((key) => !(key in texts[lang]));
    if (missing.length) problems.push(`${lang} lacks ${missing.join(', ')}`);
  }
  return problems;
}

// The texts that name a button, by key, and the button: each says the
// button's label as the button shows it, so that a label changed in its one
// place (stop, again and againAfter) fails every text still naming the old
// one. Polish puts the name in „…”; English writes it bare.
export const namesButton = {
  stopped: 'stop', floodStart: 'stop',
  missingNote: 'again', noFactoryNote: 'again', compileNote: 'again', endedNote: 'again',
};
// A text as written in texts.js: a function's source, whose literals hold
// what it says whatever its arguments.
const written = (texts, lang, key) => {
  const value = texts[lang][key];
  return typeof value === 'function' ? value.toString() : String(value);
};
const label = (say, lang, button) => (button === 'again' ? say(lang, 'again') + say(lang, 'againAfter') : say(lang, button));
const quoted = (text) => [...text.matchAll(/„([^”]*)”/g)].map((match) => match[1]);

// How the READMEs name a button: "the NAME button" in English, "przycisk
// „NAME”" (in any case) in Polish.
const readmeNames = {
  en: /\b(?:the|its) ([A-Z][a-z]+(?: [a-z]+)?) button\b/g,
  pl: /przycisk\w* „([^”]+)”/g,
};

// buttonProblems(texts, page, readmes): each text of namesButton, each
// <em>NAME</em> of web/index.html's paragraphs of a language, and each
// button a README names (readmes: [path, language, text]) names it by its
// label; every Polish „NAME” of texts.js is a label. Each problem names the
// file and key, the label expected and what was found.
export function buttonProblems(texts, page, readmes = []) {
  const say = sayer(texts);
  const problems = [];
  for (const lang of Object.keys(texts)) {
    const labels = ['stop', 'end', 'again'].map((button) => label(say, lang, button));
    for (const [key, button] of Object.entries(namesButton)) {
      const text = written(texts, lang, key);
      const want = label(say, lang, button);
      const where = button === 'again' ? 'again and againAfter' : button;
      if (lang === 'pl' ? !quoted(text).includes(want) : !new RegExp(`(^|[^\\w])${want}([^\\w]|$)`).test(text)) {
        const found = lang === 'pl' ? quoted(text).map((name) => `„${name}”`).join(', ') || '(no name in „…”)'
          : JSON.stringify(text.replace(/\s+/g, ' '));
        problems.push(`web/texts.js ${lang}.${key} should name the button by its label ${lang === 'pl' ? `„${want}”` : JSON.stringify(want)}` +
                      ` (web/texts.js ${lang}.${where}); found ${found}`);
      }
    }
    if (lang === 'pl') {
      for (const key of Object.keys(texts.pl)) {
        for (const name of quoted(written(texts, 'pl', key))) {
          if (!labels.includes(name)) {
            problems.push(`web/texts.js pl.${key} names „${name}”, which is no button's label (${labels.map((l) => `„${l}”`).join(', ')})`);
          }
        }
      }
    }
    // index.html's paragraphs of this language: <p data-lang="LANG" ...>...</p>.
    const paragraphs = [...page.matchAll(new RegExp(`<p[^>]*data-lang="${lang}"[^>]*>([\\s\\S]*?)</p>`, 'g'))];
    for (const [, paragraph] of paragraphs) {
      for (const [, name] of paragraph.matchAll(/<em>([^<]*)<\/em>/g)) {
        const bare = name.replace(/^„|”$/g, '');
        if (!labels.includes(bare)) {
          problems.push(`web/index.html (${lang}) names the button ${name}, which is no label of web/texts.js ${lang}` +
                        ` (${labels.map((l) => JSON.stringify(l)).join(', ')})`);
        }
      }
    }
  }
  // A README may name the buttons as a picture of the page in the other
  // language shows them, with their keys: „Stop (Ctrl-C)”.
  const anyLabel = Object.keys(texts).flatMap((lang) => ['stop', 'end', 'again'].map((button) => label(say, lang, button)));
  for (const [path, lang, text] of readmes) {
    const labels = ['stop', 'end', 'again'].map((button) => label(say, lang, button));
    for (const [, name] of text.matchAll(readmeNames[lang])) {
      if (!labels.includes(name) && !anyLabel.includes(name.replace(/ \(Ctrl-[A-Z]\)$/, ''))) {
        problems.push(`${path} names the button ${JSON.stringify(name)}, which is no label of web/texts.js ${lang}` +
                      ` (${labels.map((l) => JSON.stringify(l)).join(', ')})`);
      }
    }
  }
  return problems;
}
