// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// The page's memory pictures, its state line and what it announces, in a
// real browser, for web-test.mjs: each terminal's picture against the
// memory its module declares (read here from the released program files),
// refused and granted, in English and Polish, at 320 px and in forced
// colours; the state line and the live regions through a flood, a Stop,
// a language switch and a module that never starts; the page's notes
// wrapping between words; a long line sent, its end and the prompt left
// on the screen.
//
//   await memoryPictureChecks({browser, engine, base, root, work, check, say});
//
// `check(name, body)` reports a check; `say(lang, key, ...args)` gives a
// text of the released texts.js; `root` is the unpacked page's folder,
// served at `base`; screenshots go to WORK/shots/.
import {spawn, spawnSync} from 'node:child_process';
import {cpSync, mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {dirname, join} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {launch} from './engines.mjs';

const prompt = 'Ile liczb chcesz podac?\n';
const numberLine = 'podales nast. liczbe \n';
const failure = 'Nie moglem przydzielic pamieci\n';
const kBlock = 4294967292;
const kSpace32 = 2 ** 32;
const kPage = 65536;
const kWait = 20000;
const kPoll = 50;
const kFloodLook = 1200;  // ms between two looks at a flood's state line
const runs64 = {chromium: true, firefox: true, webkit: false};
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The memory a program's module declares, in bytes: its WebAssembly is
// inside its .js file as base64 (a data: URL); its memory section holds
// one memory's limits, in 64 KiB pages, LEB128.
export function declaredMemory(file) {
  const base64 = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(readFileSync(file, 'latin1'))[1];
  const wasm = Buffer.from(base64, 'base64');
  let at = 8;
  const leb = () => {
    let value = 0;
    for (let scale = 1; ; scale *= 128) {
      const byte = wasm[at++];
      value += (byte & 0x7f) * scale;
      if (!(byte & 0x80)) return value;
    }
  };
  while (at < wasm.length) {
    const id = wasm[at++];
    const size = leb();
    if (id === 5) {
      leb();  // the count of memories: one
      const flags = wasm[at++];
      const minimum = leb() * kPage;
      return {minimum, maximum: flags & 1 ? leb() * kPage : null};
    }
    at += size;
  }
  throw new Error(`${file}: no memory section`);
}

async function waitUntil(read, test, describe, wait = kWait) {
  let value;
  for (const start = Date.now(); ; await sleep(kPoll)) {
    value = await read();
    if (test(value)) return value;
    if (Date.now() - start > wait) throw new Error(`${describe}; found ${JSON.stringify(value)}`);
  }
}

const pane = (program) => `[data-program="${program}"]`;
const transcript = (page, program) =>
  page.evaluate((selector) => document.querySelector(selector).textContent, pane(program));
const expectTranscript = (page, program, test, describe, wait) =>
  waitUntil(() => transcript(page, program), typeof test === 'function' ? test : (text) => text === test,
            `${program}: ${describe || JSON.stringify(test)}`, wait);
const stateOf = (page, program) =>
  page.evaluate((name) => document.querySelector(`[data-state-of="${name}"]`).textContent, program);

async function typeLine(page, program, text) {
  await page.click(pane(program));
  await page.type(text + '\n');
}

// A picture as the page shows it: its figures, the lines of its caption
// (the hidden ones left out) with their lang, and where its parts lie.
const picture = (page, program) => page.evaluate((name) => {
  const figure = document.querySelector(`[data-memory-of="${name}"]`);
  const box = (selector) => {
    const element = figure.querySelector(selector);
    if (!element || element.closest('[hidden]') || getComputedStyle(element).display === 'none') return null;
    const {left, right, width} = element.getBoundingClientRect();
    return {left, right, width};
  };
  return {
    ...figure.dataset,
    label: figure.getAttribute('aria-label'),
    lines: [...figure.querySelectorAll('figcaption p')].filter((line) => !line.hidden)
      .map((line) => ({text: line.textContent, lang: line.closest('[lang]')?.lang})),
    space: box('.memory-space'),
    used: box('.memory-space .memory-used'),
    block: box('.memory-space .memory-block'),
    asked: box('.memory-asked .memory-block'),
    over: box('.memory-over'),
    scaleEnd: figure.querySelector('.memory-end').textContent,
  };
}, program);

// The picture of `program` says, in `lang`, what its figures say, and
// draws them: `outcome` is waiting, refused, granted or released.
function pictureProblems(found, {lang, bits, say, space, used, outcome, size, ended}) {
  const problems = [];
  const expect = (what, ok) => { if (!ok) problems.push(what); };
  expect(`outcome ${found.outcome}, not ${outcome}`, found.outcome === outcome);
  const lines = [say(lang, `memorySpace${bits}`, space), say(lang, 'memoryUsed', used)];
  if (outcome === 'waiting') lines.push(say(lang, 'memoryNotAsked', kBlock));
  if (outcome === 'refused') lines.push(say(lang, 'memoryRefused', kBlock, space - used, kBlock - (space - used)));
  if (outcome === 'granted' || outcome === 'released') lines.push(say(lang, 'memoryGranted', kBlock, size));
  if (ended) lines.push(say(lang, ended));
  const shown = found.lines.map((line) => line.text);
  expect(`the caption says ${JSON.stringify(shown)}, not ${JSON.stringify(lines)}`,
         JSON.stringify(shown) === JSON.stringify(lines));
  expect(`a caption line in lang ${found.lines.map((line) => line.lang)}`, found.lines.every((line) => line.lang === lang));
  expect(`the label ${found.label}`, found.label === say(lang, `memory${bits}`));
  expect(`the scale ends at ${found.scaleEnd}`, found.scaleEnd === say(lang, 'memorySize', space));
  // The bars, to scale: the used part (at least 3 px), the block after it.
  const width = found.space.width;
  expect(`the used part is ${found.used?.width} px of ${width}`,
         found.used && Math.abs(found.used.width - Math.max(3, width * used / space)) <= 2);
  if (outcome === 'waiting') expect('a block is drawn before the request', !found.block && !found.asked);
  if (outcome === 'granted' || outcome === 'released') {
    expect(`the block is ${found.block?.width} px of ${width}`,
           found.block && Math.abs(found.block.width - width * kBlock / space) <= 2 && !found.asked);
  }
  if (outcome === 'refused') {
    // Drawn below the space, from the end of the used part, and on past
    // the space's end.
    expect(`a refused block drawn in the space: ${JSON.stringify(found)}`, !found.block && found.asked && found.over);
    if (found.asked && found.over) {
      expect(`the refused block starts at ${found.asked.left}, the used part ends at ${found.used?.right}`,
             Math.abs(found.asked.left - (found.space.left + width * used / space)) <= 2);
      expect(`the refused block ends at ${found.asked.right}, what does not fit from ${found.over.left} ` +
             `to ${found.over.right}, the space at ${found.space.right}`,
             found.asked.right >= found.space.right - 2 && found.over.left >= found.space.right - 2 &&
             found.over.width >= 8);
    }
  }
  return problems;
}

async function expectPicture(page, program, want) {
  let problems = [];
  await waitUntil(async () => {
    problems = pictureProblems(await picture(page, program), want);
    return problems;
  }, (found) => found.length === 0, `the ${program} memory picture`, 3000).catch(() => {
    throw new Error(`the ${program} memory picture: ${problems.join('; ')}`);
  });
}

// The live region's entries, whole, as a screen reader gets them.
const heard = (page, program) => page.evaluate((selector) => [...document.querySelector(selector)
  .closest('section').querySelector('.announcer').children].map((entry) => entry.textContent), pane(program));

// Watches the live regions and a program's picture for changes: a look
// gives what was added to or changed in a live region, and how many
// times the picture changed, since the watch began.
const watch = (page, program) => page.evaluate((name) => {
  window.__watched = {heard: [], picture: 0};
  const record = (which) => (mutations) => mutations.forEach((mutation) => {
    const said = window.__watched.heard;
    if (mutation.type === 'characterData') said.push({which, text: mutation.target.data});
    mutation.addedNodes.forEach((node) => said.push({which, text: node.textContent}));
  });
  window.__watchers?.forEach((observer) => observer.disconnect());
  window.__watchers = [...document.querySelectorAll('.announcer')].map((region) => {
    const observer = new MutationObserver(record(region.closest('section').querySelector('[data-program]').dataset.program));
    observer.observe(region, {childList: true, subtree: true, characterData: true});
    return observer;
  });
  const observer = new MutationObserver((mutations) => { window.__watched.picture += mutations.length; });
  observer.observe(document.querySelector(`[data-memory-of="${name}"]`),
                   {childList: true, subtree: true, characterData: true, attributes: true});
  window.__watchers.push(observer);
}, program);
const watched = (page) => page.evaluate(() => window.__watched);

// The words of the page's notes each on one line: a word cut in two has
// a part on each of two lines; a hyphenated word may break at its hyphen.
const cutWords = (page) => page.evaluate(() => {
  const cut = [];
  document.querySelectorAll('.terminal > .note').forEach((note) => {
    const text = note.firstChild;
    // A break after a hyphen is one between words' parts ("64-|bitowy").
    for (const match of text.data.matchAll(/[^\s-]+-?/g)) {
      const range = document.createRange();
      range.setStart(text, match.index);
      range.setEnd(text, match.index + match[0].length);
      const tops = new Set([...range.getClientRects()].filter((rect) => rect.width > 0).map((rect) => Math.round(rect.top)));
      if (tops.size > 1) cut.push(match[0]);
    }
  });
  return cut;
});

// Whether the first line of a terminal and the last character of text
// before the cursor are both within its visible area.
const shownEnds = (page, program) => page.evaluate((selector) => {
  const terminal = document.querySelector(selector);
  const area = terminal.getBoundingClientRect();
  const inside = (rect) => rect.top >= area.top - 1 && rect.bottom <= area.bottom + 1;
  const first = terminal.firstElementChild.firstChild;
  const range = document.createRange();
  range.setStart(first, 0);
  range.setEnd(first, 1);
  const start = range.getClientRects()[0];
  // The sent line's last character, before the line end that ends it.
  const end = first.data.indexOf('\n', first.data.indexOf('…'));
  range.setStart(first, end - 1);
  range.setEnd(first, end);
  const last = range.getClientRects()[0];
  return {prompt: Boolean(start) && inside(start), end: Boolean(last) && inside(last), first: first.data.slice(0, 30)};
}, pane(program));

// The Polish and English byte counts as a reader reads them: the noun
// agrees with the number (1 bajt; 2–4, 22–24 bajty, but 12–14 bajtów;
// else bajtów), thousands grouped by a no-break space from five digits.
const counted = [
  [1, 22, 'Wolne: 1 bajt; brakuje: 22 bajty.', 'Free: 1 byte; 22 bytes too few.'],
  [12, 4, 'Wolne: 12 bajtów; brakuje: 4 bajty.', 'Free: 12 bytes; 4 bytes too few.'],
  [1005, 16777212, 'Wolne: 1005 bajtów; brakuje: 16\u00a0777\u00a0212 bajtów.', 'Free: 1,005 bytes; 16,777,212 bytes too few.'],
  [4278190080, 1024, 'Wolne: 4\u00a0278\u00a0190\u00a0080 bajtów; brakuje: 1024 bajty.',
   'Free: 4,278,190,080 bytes; 1,024 bytes too few.'],
];

export async function memoryTextChecks({check, say}) {
  await check('texts.js: the memory picture counts bytes as each language does', () => {
    const problems = [];
    for (const [free, short, polish, english] of counted) {
      const pl = say('pl', 'memoryRefused', kBlock, free, short);
      const en = say('en', 'memoryRefused', kBlock, free, short);
      if (!pl.startsWith('Blok pamięci (4\u00a0294\u00a0967\u00a0292 bajty): ') || !pl.endsWith(polish)) problems.push(pl);
      if (!en.startsWith('The block (4,294,967,292 bytes): ') || !en.endsWith(english)) problems.push(en);
    }
    if (problems.length) throw new Error(problems.map((text) => JSON.stringify(text)).join('\n'));
  });
}

export async function memoryPictureChecks({browser, engine, base, root, work, check, say}) {
  const shots = join(work, 'shots');
  mkdirSync(shots, {recursive: true});
  const memory = {32: declaredMemory(join(root, 'number-entry-wasm32.js')),
                  64: declaredMemory(join(root, 'number-entry-wasm64.js'))};
  const has64 = runs64[engine];
  const width = engine === 'webkit' ? 447 : 320;  // MiniBrowser's narrowest window

  await check(`${engine}: memory pictures: the space, the memory in use and the block, refused${has64 ? ' and granted' : ''}, ` +
              `in English and Polish, the module's own figures; a switch announces nothing`, async () => {
    const page = await browser.newPage();
    try {
      await page.goto(`${base}/index.html`);
      await page.evaluate(() => localStorage.clear());
      await expectTranscript(page, 'wasm32', prompt);
      const used32 = memory[32].minimum;
      if (memory[32].maximum !== kSpace32) throw new Error(`the 32-bit module declares ${memory[32].maximum} bytes at most`);
      const at32 = {bits: 32, say, space: kSpace32, used: used32};
      await expectPicture(page, 'wasm32', {...at32, lang: 'en', outcome: 'waiting'});
      await typeLine(page, 'wasm32', '2');
      await expectTranscript(page, 'wasm32', (text) => text.startsWith(prompt + '2\n' + failure), 'the failure line');
      await expectPicture(page, 'wasm32', {...at32, lang: 'en', outcome: 'refused', ended: 'memoryEnded'});
      const at64 = {bits: 64, say, space: memory[64].maximum, used: memory[64].minimum};
      let size;
      if (!has64) {
        const found = await picture(page, 'wasm64');
        if (found.outcome !== 'none' || found.lines.map((line) => line.text).join() !== say('en', 'memoryUnavailable')) {
          throw new Error(`the 64-bit picture, where it cannot run: ${JSON.stringify(found)}`);
        }
      }
      if (has64) {
        await expectTranscript(page, 'wasm64', prompt);
        await expectPicture(page, 'wasm64', {...at64, lang: 'en', outcome: 'waiting'});
        await typeLine(page, 'wasm64', '2');
        await expectTranscript(page, 'wasm64', prompt + '2\n' + numberLine);
        // The memory has grown by about the block: by it, less what was
        // free at the heap's top, rounded up to pages; no further than its
        // module lets it.
        size = Number(await waitUntil(() => picture(page, 'wasm64'), (found) => found.outcome === 'granted',
                                      'the block granted', 3000).then((found) => found.size));
        if (size < kBlock || size > memory[64].maximum || size > at64.used + kBlock + kPage) {
          throw new Error(`the memory grew to ${size} bytes from ${at64.used}`);
        }
        await expectPicture(page, 'wasm64', {...at64, lang: 'en', outcome: 'granted', size});
        // Read out, so that nothing is pending at the switch below.
        await waitUntil(() => heard(page, 'wasm64'), (entries) => entries.at(-1)?.includes(numberLine.trim()),
                        'the number line read out', 3000);
      }
      // The last entry of each live region names its terminal.
      const last32 = (await heard(page, 'wasm32')).at(-1);
      if (!last32.startsWith(say('en', 'heard32')) || !last32.endsWith(say('en', 'exited', 0))) throw new Error(`the 32-bit live region says ${JSON.stringify(last32)}`);
      await page.screenshot(join(shots, `${engine}-memory-en.png`));
      // A switch rewrites the pictures, and adds nothing to a live region.
      await watch(page, 'wasm32');
      await page.click('[data-language="pl"]');
      await expectPicture(page, 'wasm32', {...at32, lang: 'pl', outcome: 'refused', ended: 'memoryEnded'});
      if (has64) await expectPicture(page, 'wasm64', {...at64, lang: 'pl', outcome: 'granted', size});
      await sleep(300);
      const added = (await watched(page)).heard;
      if (added.length) throw new Error(`the language switch added to a live region: ${JSON.stringify(added)}`);
      if (has64) {
        await typeLine(page, 'wasm64', '5');
        await typeLine(page, 'wasm64', '6');
        await expectTranscript(page, 'wasm64', (text) => text.endsWith(say('pl', 'exitNote', 0)), 'the end');
        await expectPicture(page, 'wasm64', {...at64, lang: 'pl', outcome: 'released', size, ended: 'memoryReleased'});
        const last64 = (await heard(page, 'wasm64')).at(-1);
        if (!last64.startsWith(say('pl', 'heard64')) || !last64.endsWith(say('pl', 'exited', 0))) throw new Error(`the 64-bit live region says ${JSON.stringify(last64)}`);
      }
      await page.screenshot(join(shots, `${engine}-memory-pl.png`));
      // Narrow: nothing wider than the window, the bars still to scale.
      await page.setSize(width, 800);
      await sleep(200);
      const wide = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
      if (wide > 0) throw new Error(`at ${width} px the page is ${wide} px too wide`);
      await expectPicture(page, 'wasm32', {...at32, lang: 'pl', outcome: 'refused', ended: 'memoryEnded'});
      await page.evaluate(() => document.querySelector('[data-memory-of="wasm32"]').scrollIntoView());
      await page.screenshot(join(shots, `${engine}-memory-${width}px-pl.png`), false);
    } finally {
      await page.evaluate(() => localStorage.clear());
      await page.close();
    }
  });

  if (has64) {
    await check(`${engine}: a flood: the state line counts its lines, the memory picture holds still; ` +
                'Stop is said as Stop, each entry names its terminal', async () => {
      const page = await browser.newPage();
      try {
        await page.goto(`${base}/index.html`);
        await expectTranscript(page, 'wasm64', prompt);
        await typeLine(page, 'wasm64', '99999999999');
        await waitUntil(() => picture(page, 'wasm64'), (found) => found.outcome === 'granted', 'the block granted');
        await watch(page, 'wasm64');
        const counted = (text) => Number((/([\d,]+)/.exec(text) || ['', '-1'])[1].replace(/,/g, ''));
        const writing = (text) => text === say('en', 'flooding', counted(text));
        const first = await waitUntil(() => stateOf(page, 'wasm64'), writing, 'the state line counts the lines', 3000);
        await sleep(kFloodLook);
        const second = await stateOf(page, 'wasm64');
        if (!writing(second) || counted(second) <= counted(first)) {
          throw new Error(`the state line said ${JSON.stringify(first)}, then ${JSON.stringify(second)}`);
        }
        const {picture: changes, heard: all} = await watched(page);
        const said = all.filter((entry) => entry.which === 'wasm64').map((entry) => entry.text);
        if (changes) throw new Error(`the memory picture changed ${changes} times during the flood`);
        if (!said.length || !said.every((text) => text.startsWith(say('en', 'heard64')))) {
          throw new Error(`the live region said ${JSON.stringify(said)}`);
        }
        await page.click(`${pane('wasm64')} ~ .controls [data-control="interrupt"]`);
        await waitUntil(() => stateOf(page, 'wasm64'), (text) => text === say('en', 'stopped'), 'the state says Stop', 2000);
        const last = await waitUntil(() => heard(page, 'wasm64'), (entries) => entries.at(-1) === say('en', 'heard64') + say('en', 'stopped'),
                                     'the live region says Stop', 2000);
        if (last.some((text) => text.includes('Ctrl-C'))) throw new Error(`the live region says ${JSON.stringify(last)}`);
        const found = await picture(page, 'wasm64');
        if (found.lines.at(-1)?.text !== say('en', 'memoryStopped')) throw new Error(`the picture ends ${JSON.stringify(found.lines)}`);
      } finally {
        await page.close();
      }
    });
  }

  await check(`${engine}: the page's notes break between words; a long line sent leaves the prompt and its end on the screen`,
              async () => {
    const page = await browser.newPage({width, height: 800});
    try {
      await page.goto(`${base}/index.html`);
      await expectTranscript(page, 'wasm32', prompt);
      await page.click(pane('wasm32'));
      await page.evaluate(() => document.execCommand('insertText', false, '7'.repeat(1024 * 1024)));
      await page.type('\n');
      const sent = ('7'.repeat(1024 * 1024) + '\n').slice(-128);
      await expectTranscript(page, 'wasm32', `${prompt}…${sent}${failure}${say('en', 'exitNote', 0)}`, 'the line\'s end shown');
      await sleep(200);
      const ends = await shownEnds(page, 'wasm32');
      if (!ends.prompt || !ends.end) throw new Error(`the prompt or the line's end is off the screen: ${JSON.stringify(ends)}`);
      // A note of the page's, typed into after the end.
      await page.type('1\n');
      await expectTranscript(page, 'wasm32', (text) => text.endsWith(say('en', 'endedNote')), 'the note');
      await page.screenshot(join(shots, `${engine}-${width}px-en-long-line.png`), false);
      // In both languages, at two widths, so that a line's end falls
      // inside a word somewhere.
      for (const lang of ['en', 'pl']) {
        await page.click(`[data-language="${lang}"]`);
        for (const wide of [width, width + 37]) {
          await page.setSize(wide, 800);
          await sleep(100);
          const cut = await cutWords(page);
          if (cut.length) throw new Error(`in ${lang}, ${wide} px wide, words cut in two: ${JSON.stringify(cut)}`);
        }
      }
      await page.evaluate(() => localStorage.clear());
    } finally {
      await page.close();
    }
  });

  await check(`${engine}: a module that never starts: its state says so, and the live region says why`, async () => {
    const folder = join(work, 'not-starting');
    cpSync(root, folder, {recursive: true});
    writeFileSync(join(folder, 'number-entry-wasm32.js'),
                  "var NumberEntryWasm32 = function () { return Promise.reject(new Error('not a module')); };\n");
    const page = await browser.newPage();
    try {
      await page.goto(pathToFileURL(join(folder, 'index.html')).href);
      const note = say('en', 'compileNote', 'number-entry-wasm32.js', 'Error: not a module');
      await expectTranscript(page, 'wasm32', note);
      await waitUntil(() => stateOf(page, 'wasm32'), (text) => text === say('en', 'notStarted'), 'the state says not started', 2000);
      await waitUntil(() => heard(page, 'wasm32'), (entries) => entries.at(-1) === say('en', 'heard32') + note,
                      'the live region says why', 2000);
    } finally {
      await page.close();
    }
  });

  if (engine === 'firefox') await speechChecks({root, work, check, say});

  if (engine === 'chromium') {
    await check(`${engine}: the dark colour scheme: a dark page, its text and controls in contrast (axe-core)`, async () => {
      const page = await browser.newPage();
      try {
        await page.page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'dark'}]);
        await page.goto(`${base}/index.html`);
        await expectTranscript(page, 'wasm32', prompt);
        await typeLine(page, 'wasm32', '1');
        await expectTranscript(page, 'wasm32', (text) => text.includes(failure), 'the failure line');
        await page.run(readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8'));
        const found = await page.evaluate(async () => {
          const results = await window.axe.run(document, {runOnly: ['color-contrast'], resultTypes: ['violations']});
          const back = getComputedStyle(document.body).backgroundColor;
          return {back, violations: results.violations.flatMap((result) => result.nodes.map((node) => node.target.join(' ')))};
        });
        const [red, green, blue] = found.back.match(/\d+/g).map(Number);
        if (red + green + blue > 3 * 64) throw new Error(`the page is ${found.back}`);
        if (found.violations.length) throw new Error(`too little contrast: ${found.violations.join(', ')}`);
        await page.screenshot(join(shots, `${engine}-dark.png`));
      } finally {
        await page.close();
      }
    });
  }

  if (engine !== 'webkit') {
    // Chromium draws forced colours when the media feature is emulated;
    // Firefox when its preference says so, on a browser of its own.
    await check(`${engine}: forced colours: the cursor, an unfocused terminal's edge, the chosen language and the ` +
                'memory picture stand out', async () => {
      const forced = engine === 'chromium' ? browser
        : await launch(engine, {firefoxPrefs: {'browser.display.document_color_use': 2}});
      const page = await forced.newPage();
      try {
        if (engine === 'chromium') await page.page.emulateMediaFeatures([{name: 'forced-colors', value: 'active'}]);
        await page.goto(`${base}/index.html`);
        await expectTranscript(page, 'wasm32', prompt);
        await expectTranscript(page, 'wasm64', prompt);
        // The 32-bit block refused, the 64-bit program waiting, unfocused.
        await typeLine(page, 'wasm32', '1');
        await expectTranscript(page, 'wasm32', (text) => text.includes(failure), 'the failure line');
        await page.evaluate(() => document.querySelector('[data-language="en"]').focus());
        const styles = await page.evaluate(() => {
          const look = (selector) => {
            const style = getComputedStyle(document.querySelector(selector));
            return {back: style.backgroundColor, edge: style.borderTopColor, edgeWidth: parseFloat(style.borderTopWidth),
                    edgeStyle: style.borderTopStyle};
          };
          return {
            forced: matchMedia('(forced-colors: active)').matches,
            terminal: look('[data-program="wasm32"]'),
            waiting: look('[data-program="wasm64"]'),
            cursor: look('[data-program="wasm64"] .cursor'),
            chosen: look('[aria-pressed="true"]'),
            other: look('[aria-pressed="false"]'),
            used: look('[data-memory-of="wasm32"] .memory-used'),
            space: look('[data-memory-of="wasm32"] .memory-space'),
            over: look('[data-memory-of="wasm32"] .memory-over'),
          };
        });
        const problems = [];
        if (!styles.forced) problems.push('forced colours are not in force');
        const {terminal, waiting, cursor, chosen, other, used, space, over} = styles;
        if (cursor.back === waiting.back) problems.push(`the cursor is ${cursor.back} on ${waiting.back}`);
        if (terminal.edgeStyle === 'none' || !terminal.edgeWidth || terminal.edge === terminal.back) {
          problems.push(`the unfocused terminal's edge is ${JSON.stringify(terminal)}`);
        }
        if (chosen.back === other.back) problems.push(`the chosen language looks like the other: ${chosen.back}`);
        if (used.back === space.back) problems.push(`the memory in use is ${used.back} in a space of ${space.back}`);
        if (over.back === space.back) problems.push(`what of the block does not fit is ${over.back}, as the space`);
        await page.screenshot(join(shots, `${engine}-forced-colours.png`));
        if (problems.length) throw new Error(problems.join('; '));
        // And the 64-bit block granted, for the eye.
        await typeLine(page, 'wasm64', '2');
        await waitUntil(() => picture(page, 'wasm64'), (found) => found.outcome === 'granted', 'the block granted', 3000);
        await page.screenshot(join(shots, `${engine}-forced-colours-granted.png`));
      } finally {
        await page.close();
        if (forced !== browser) await forced.close();
      }
    });
  }
}

// What Orca speaks of the page in Firefox, from its debug log, where Orca
// is installed (orca-session.sh, orca-drive.mjs): each live entry with
// its terminal's name, and nothing of a live region at a language switch.
const kSpeechWait = 120000;
async function speechChecks({root, work, check, say}) {
  if (spawnSync('sh', ['-c', 'command -v orca && command -v dbus-run-session && command -v Xvfb']).status !== 0) {
    console.log('# firefox: Orca, dbus-run-session or Xvfb is not installed: what Orca speaks is not checked');
    return;
  }
  await check('firefox: Orca speaks the prompts, a refused block, a number line, a flood\'s start and a Stop, ' +
              'each with its terminal, and nothing at a language switch', async () => {
    const log = join(work, 'orca-debug.log');
    const session = join(dirname(fileURLToPath(import.meta.url)), 'orca-session.sh');
    const url = pathToFileURL(join(root, 'index.html')).href;
    const session_ = spawn('dbus-run-session', ['--', 'bash', session, url, log], {detached: true, stdio: ['ignore', 'pipe', 'pipe']});
    let output = '';
    session_.stdout.on('data', (data) => { output += data; });
    session_.stderr.on('data', (data) => { output += data; });
    const status = await new Promise((done) => {
      const timer = setTimeout(() => {
        try { process.kill(-session_.pid, 'SIGTERM'); } catch { /* gone */ }
        done('timed out');
      }, kSpeechWait);
      session_.on('exit', (code) => { clearTimeout(timer); done(code); });
    });
    if (status !== 0) throw new Error(`the Orca session ended with ${status}:\n${output.slice(-2000)}`);
    const spoken = [...readFileSync(log, 'utf8').matchAll(/SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\{/g)].map((match) => match[1]);
    // Each utterance by its start and a part it holds.
    const wanted = [
      [say('en', 'heard32'), prompt.trim()],
      [say('en', 'heard64'), prompt.trim()],
      [say('en', 'heard32'), failure.trim()],
      [say('en', 'heard32'), say('en', 'exited', 0)],
      [say('en', 'heard64'), numberLine.trim()],
      [say('en', 'heard64'), say('en', 'floodStart', 0).split(':')[0]],
      [say('en', 'heard64'), say('en', 'stopped')],
    ];
    const missing = wanted.filter(([start, part]) => !spoken.some((line) => line.startsWith(start) && line.includes(part)));
    // What a live region would say again in Polish, in whole or in part.
    const again = [say('pl', 'heard32'), say('pl', 'heard64'), say('pl', 'exited', 0), say('pl', 'stopped')]
      .map((text) => text.trim());
    const polish = spoken.filter((line) => again.some((text) => line.includes(text)));
    if (missing.length || polish.length) {
      throw new Error(`Orca did not speak ${JSON.stringify(missing)}; spoke at the switch ${JSON.stringify(polish)}; ` +
                      `it spoke: ${JSON.stringify(spoken)}`);
    }
    writeFileSync(join(work, 'orca-spoken.txt'), spoken.join('\n') + '\n');
  });
}
