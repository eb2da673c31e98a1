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
import {runInNewContext} from 'node:vm';
import {inflateSync} from 'node:zlib';
import {emulatesPhones, launch} from './engines.mjs';

const prompt = 'Ile liczb chcesz podac?\n';
const numberLine = 'podales nast. liczbe \n';
const failure = 'Nie moglem przydzielic pamieci\n';
const kBlock = 4294967292;
const kSpace32 = 2 ** 32;
const kPage = 65536;
const kWait = 20000;
const kPoll = 50;
const kForget = 20000;    // ms after which the live region's entry goes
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
// (the hidden ones left out) with their lang, the text of its enlarged
// views' note, and in each view where its parts lie.
const picture = (page, program) => page.evaluate((name) => {
  const figure = document.querySelector(`[data-memory-of="${name}"]`);
  const box = (view, selector) => {
    const element = view.querySelector(selector);
    if (!element || element.closest('[hidden]') || getComputedStyle(element).display === 'none') return null;
    const {left, right, width} = element.getBoundingClientRect();
    return {left, right, width};
  };
  const views = Object.fromEntries([...figure.querySelectorAll('.memory-view')].map((view) => [view.dataset.view, {
    track: box(view, '.memory-track'),
    ...Object.fromEntries(['space', 'beyond', 'used', 'block', 'asked', 'over', 'wall']
      .map((part) => [part, box(view, `.memory-${part}`)])),
    labels: [...view.querySelectorAll('.memory-scale > *')].filter((label) => !label.hidden).map((label) => label.textContent),
  }]));
  return {
    ...figure.dataset,
    label: figure.getAttribute('aria-label'),
    lines: [...figure.querySelectorAll('figcaption p')].filter((line) => !line.hidden)
      .map((line) => ({text: line.textContent, lang: line.closest('[lang]')?.lang})),
    enlarged: figure.querySelector('.memory-enlarged')?.textContent,
    views,
    spaceEdge: getComputedStyle(figure.querySelector('.memory-space')).borderTopStyle,
  };
}, program);

// The views' windows of addresses: the whole scale, the first kWindow
// bytes, and kWindow around 4 GiB.
const kWindow = 64 * 2 ** 20;
const windows = (scale) => ({whole: [0, scale], start: [0, kWindow], wall: [kSpace32 - kWindow / 2, kSpace32 + kWindow / 2]});

// The picture of `program` says, in `lang`, what its figures say, and
// draws them, all on one scale (0 to `scale`, the larger space) and in
// the enlarged views: `outcome` is waiting, refused, granted or released;
// `stopped`, that the run was stopped; `recorded`, the recording shown.
function pictureProblems(found, {lang, bits, say, space, used, outcome, size, ended, scale, stopped, recorded}) {
  const problems = [];
  const expect = (what, ok) => { if (!ok) problems.push(what); };
  expect(`outcome ${found.outcome}, not ${outcome}`, found.outcome === outcome);
  const lines = [say(lang, `memorySpace${bits}`, space), say(lang, 'memoryUsed', used)];
  if (outcome === 'waiting') lines.push(say(lang, 'memoryNotAsked', kBlock));
  if (outcome === 'refused') lines.push(say(lang, 'memoryRefused', kBlock, space - used, kBlock - (space - used)));
  if (outcome === 'granted' || outcome === 'released') lines.push(say(lang, 'memoryGranted', kBlock, size));
  if (ended) lines.push(say(lang, ended));
  if (recorded) lines.push(say(lang, 'memoryRecorded', recorded.browser, recorded.date));
  const shown = found.lines.map((line) => line.text);
  expect(`the caption says ${JSON.stringify(shown)}, not ${JSON.stringify(lines)}`,
         JSON.stringify(shown) === JSON.stringify(lines));
  expect(`a caption line in lang ${found.lines.map((line) => line.lang)}`, found.lines.every((line) => line.lang === lang));
  expect(`the label ${found.label}`, found.label === say(lang, `memory${bits}`));
  expect(`the scale is ${found.scale}, not ${scale}`, Number(found.scale) === scale);
  expect(`the enlarged views say ${JSON.stringify(found.enlarged)}`,
         found.enlarged === say(lang, 'memoryEnlarged', Math.round(scale / (2 * kWindow)), kWindow));
  expect(`the whole view's scale reads ${found.views.whole.labels}`,
         JSON.stringify(found.views.whole.labels) ===
         JSON.stringify([say(lang, 'memoryZero', 0), say(lang, 'memorySize', kSpace32), say(lang, 'memorySize', scale)]));
  // Each part where its addresses are, in each view, within 1.5 px.
  const blockEnd = used + kBlock;
  const want = {
    space: [0, space],
    used: stopped ? null : [0, used],
    block: !stopped && (outcome === 'granted' || outcome === 'released') ? [used, blockEnd] : null,
    asked: !stopped && outcome === 'refused' ? [used, space] : null,
    over: !stopped && outcome === 'refused' ? [space, blockEnd] : null,
    beyond: [space, Infinity],
  };
  for (const [name, [from, to]] of Object.entries(windows(scale))) {
    const view = found.views[name];
    if (!view?.track) {
      problems.push(`no ${name} view`);
      continue;
    }
    const x = (address) => view.track.left + view.track.width * (Math.min(Math.max(address, from), to) - from) / (to - from);
    for (const [part, range] of Object.entries(want)) {
      const drawn = view[part];
      const inside = range && range[1] > from && range[0] < to;
      if (!inside) {
        expect(`the ${name} view draws ${part} (${JSON.stringify(drawn)}), which it should not`, !drawn);
        continue;
      }
      expect(`the ${name} view's ${part} lies at ${drawn?.left}–${drawn?.right}, not at ${x(range[0])}–${x(range[1])}`,
             drawn && Math.abs(drawn.left - x(range[0])) <= 1.5 && Math.abs(drawn.right - x(range[1])) <= 1.5);
    }
    // The end of 32-bit addresses, marked where it lies.
    const wall = view.wall;
    if (kSpace32 > from && kSpace32 < to) {
      expect(`the ${name} view's 4 GiB mark is at ${wall?.left}, not ${x(kSpace32)}`, wall && Math.abs(wall.left + wall.width / 2 - x(kSpace32)) <= 2);
    } else {
      expect(`the ${name} view marks 4 GiB outside it`, !wall);
    }
  }
  // What the whole view shows too small to see, the enlarged ones show.
  if (want.over) expect(`the part past the end is ${found.views.wall.over?.width} px wide enlarged`, found.views.wall.over?.width >= 8);
  if (want.used) expect(`the memory in use is ${found.views.start.used?.width} px wide enlarged`, found.views.start.used?.width >= 8);
  expect(`the space's edge is ${found.spaceEdge} ${stopped ? '' : 'not '}stopped`, (found.spaceEdge === 'dashed') === Boolean(stopped));
  expect(`recorded: ${'recorded' in found}`, ('recorded' in found) === Boolean(recorded));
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

// The pixels of a PNG as the engines write their screenshots (8 bits a
// channel, RGB or RGBA, not interlaced): {width, height, at(x, y)}, the
// colour at a pixel as [r, g, b].
function pngPixels(png) {
  let at = 8;
  let header;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') header = {width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9], interlace: body[12]};
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const {width, height, depth, colour, interlace} = header;
  if (depth !== 8 || ![2, 6].includes(colour) || interlace) throw new Error(`a PNG of depth ${depth}, colour type ${colour}`);
  const channels = colour === 6 ? 4 : 3;
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y ? pixels[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y ? pixels[(y - 1) * stride + x - channels] : 0;
      const paeth = () => {
        const guess = left + up - corner;
        const [a, b, c] = [Math.abs(guess - left), Math.abs(guess - up), Math.abs(guess - corner)];
        return a <= b && a <= c ? left : b <= c ? up : corner;
      };
      const add = [0, left, up, (left + up) >> 1, filter === 4 ? paeth() : 0][filter];
      pixels[y * stride + x] = (line[x] + add) & 0xff;
    }
  }
  return {width, height, at: (x, y) => [...pixels.subarray(y * stride + x * channels, y * stride + x * channels + 3)]};
}

// The colours a screenshot shows in each part of the pictures, inside
// its edges: the space (where nothing else lies), the memory in use and
// the granted block (in the view of the first 64 MiB), the refused block
// and what of it runs past the space's end (in the view around 4 GiB),
// and the page around them; each as its colours, the most seen first.
async function partColours(page, file) {
  const colours = await shownColours(page, file, () => {
    document.querySelector('[data-memory-of="wasm32"]').scrollIntoView();
    const rect = (selector) => {
      const element = document.querySelector(selector);
      if (!element || element.hidden) return null;
      const {left, top, right, bottom} = element.getBoundingClientRect();
      return {left, top, right, bottom};
    };
    const used = rect('[data-memory-of="wasm32"] .memory-view-start .memory-used');
    const space = rect('[data-memory-of="wasm32"] .memory-view-start .memory-space');
    return {
      scale: window.devicePixelRatio,
      space: space && used && {...space, left: used.right},
      used,
      block: rect('[data-memory-of="wasm64"] .memory-view-start .memory-block'),
      asked: rect('[data-memory-of="wasm32"] .memory-view-wall .memory-asked'),
      over: rect('[data-memory-of="wasm32"] .memory-view-wall .memory-over'),
      page: (() => {
        const figure = rect('[data-memory-of="wasm32"] .memory-view-wall .memory-track');
        return figure && {left: figure.left, right: figure.right, top: figure.bottom + 1, bottom: figure.bottom + 3};
      })(),
    };
  });
  // The legend's swatches, as the parts they stand for.
  const legend = await shownColours(page, file.replace(/\.png$/, '-legend.png'), () => {
    document.querySelector('.memory-legend').scrollIntoView();
    const rect = (selector) => {
      const {left, top, right, bottom} = document.querySelector(selector).getBoundingClientRect();
      return {left: left - 1, top: top - 1, right: right + 1, bottom: bottom + 1};
    };
    return {space: rect('.memory-legend li:first-child .swatch'), used: rect('.memory-legend .swatch-used'),
            block: rect('.memory-legend .swatch-granted'), asked: rect('.memory-legend .swatch-refused'),
            over: rect('.memory-legend .swatch-over'), page: rect('.memory-legend h2')};
  }, 1);
  return {...colours, legend};
}

// The colours of a screenshot in each of the boxes that `place` gives
// (run in the page, it scrolls what it measures into view), `inside` px
// within their edges; each box's colours, the most seen first.
async function shownColours(page, file, place, inside = 3) {
  const boxes = await page.evaluate(place);
  boxes.scale = await page.evaluate(() => window.devicePixelRatio);
  await page.screenshot(file, false);
  const pixels = pngPixels(readFileSync(file));
  const colours = {};
  for (const [part, box] of Object.entries(boxes)) {
    if (part === 'scale' || !box) continue;
    const counts = new Map();
    const within = part === 'page' ? 0 : inside;
    for (let y = Math.ceil((box.top + within) * boxes.scale); y < Math.floor((box.bottom - within) * boxes.scale); y++) {
      for (let x = Math.ceil((box.left + within) * boxes.scale); x < Math.floor((box.right - within) * boxes.scale); x++) {
        if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) continue;
        const key = pixels.at(x, y).join();
        counts.set(key, (counts.get(key) || 0) + 1);
      }
    }
    colours[part] = [...counts].sort((a, b) => b[1] - a[1]).map(([key, count]) => ({colour: key.split(',').map(Number), count}));
  }
  return colours;
}

// Whether each part of the pictures shows as itself: its main colour
// unlike the space's, the parts past the space's end unlike the page;
// a hatched part shows a colour of its own among its stripes.
function colourProblems(colours, where = 'the pictures') {
  const problems = colours.legend ? colourProblems(colours.legend, 'the legend') : [];
  const differ = (a, b) => a && b && Math.max(...a.map((value, index) => Math.abs(value - b[index]))) > 40;
  const main = (part) => colours[part]?.[0]?.colour;
  for (const part of ['space', 'used', 'block', 'asked', 'over', 'page']) {
    if (!colours[part]?.length) problems.push(`${where}: no pixels of ${part}`);
  }
  if (problems.length) return problems;
  const expect = (ok, what) => { if (!ok) problems.push(`${where}: ${what}`); };
  // In a swatch, its edge may take the most pixels: its colours, each
  // seen in a tenth as many as the most, stand for it.
  const seen = (part) => colours[part].filter(({count}) => count >= colours[part][0].count / 10).map(({colour}) => colour);
  const unlike = (part, other) => seen(part).some((colour) => seen(other).every((them) => differ(colour, them)));
  expect(differ(main('used'), main('space')) || (where === 'the legend' && unlike('used', 'space')),
         `the memory in use is ${main('used')} in a space of ${main('space')}`);
  expect(differ(main('block'), main('space')) || (where === 'the legend' && unlike('block', 'space')),
         `the granted block is ${main('block')} in a space of ${main('space')}`);
  expect(differ(main('over'), main('page')) || (where === 'the legend' && unlike('over', 'page')),
         `what does not fit is ${main('over')} on a page of ${main('page')}`);
  expect(seen('asked').some((colour) => differ(colour, main('page'))),
         `the refused block shows only ${JSON.stringify(seen('asked'))} on a page of ${main('page')}`);
  return problems;
}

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

// Every count the page writes, as each language says it after a number
// (the number, then the noun that agrees with it): each text of texts.js
// that takes a count, by the count's place among its arguments, whether
// it counts lines or bytes, and in Polish, the case its words ask for.
const kCounts = [1, 2, 5, 12, 22, 1000, 1073741823];
const kNounForms = {
  en: {lines: ['line', 'lines', 'lines', 'lines', 'lines', 'lines', 'lines'],
       bytes: ['byte', 'bytes', 'bytes', 'bytes', 'bytes', 'bytes', 'bytes']},
  pl: {lines: ['wiersz', 'wiersze', 'wierszy', 'wierszy', 'wiersze', 'wierszy', 'wiersze'],
       bytes: ['bajt', 'bajty', 'bajtów', 'bajtów', 'bajty', 'bajtów', 'bajty'],
       bytesOf: ['bajtu', 'bajtów', 'bajtów', 'bajtów', 'bajtów', 'bajtów', 'bajtów']},
};
const kCountNumbers = {en: ['1', '2', '5', '12', '22', '1,000', '1,073,741,823'],
                       pl: ['1', '2', '5', '12', '22', '1000', '1\u00a0073\u00a0741\u00a0823']};
// [key, the arguments with the count as null, the noun by language].
const kCounted = [
  ['flooding', [null, 0], 'lines'],
  ['floodStart', [null], 'lines'],
  ['floodGoesOn', [null], 'lines'],
  ['memorySpace32', [null], 'bytes'],
  ['memorySpace64', [null], 'bytes'],
  ['memoryUsed', [null], 'bytes'],
  ['memoryNotAsked', [null], 'bytes'],
  ['memoryGranted', [null, 7], 'bytes'],
  ['memoryGranted', [7, null], 'bytes'],
  ['memoryRefused', [null, 7, 7], 'bytes'],
  ['memoryRefused', [7, null, 7], 'bytes'],
  ['memoryRefused', [7, 7, null], 'bytes'],
  ['memoryHeardRefused', [null, 7], {en: 'bytes', pl: 'bytesOf'}],
  ['memoryHeardRefused', [7, null], 'bytes'],
  ['memoryHeardGranted', [null, 7, 7], 'bytes'],
];

export async function memoryTextChecks({check, say}) {
  await check(`texts.js: each count the page writes (${kCounts.join(', ')}) with its noun's form, in English and Polish`, () => {
    const problems = [];
    for (const [key, args, nouns] of kCounted) {
      for (const lang of ['en', 'pl']) {
        const noun = typeof nouns === 'string' ? nouns : nouns[lang];
        kCounts.forEach((count, at) => {
          const text = say(lang, key, ...args.map((arg) => (arg === null ? count : arg)));
          const said = `${kCountNumbers[lang][at]} ${kNounForms[lang][noun][at]}`;
          // The number whole, and the noun whole: "1 bajt" is not in "21 bajty" nor "1 bajty".
          const escaped = said.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
          if (!new RegExp(`(^|[^\\d,\u00a0])${escaped}(?![\\p{L}])`, 'u').test(text)) {
            problems.push(`${lang} ${key}(${args.map((arg) => (arg === null ? count : arg))}): ${JSON.stringify(text)} lacks ${JSON.stringify(said)}`);
          }
        });
      }
    }
    if (problems.length) throw new Error(problems.join('\n'));
  });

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
  const recorded = runInNewContext(`${readFileSync(join(root, 'recorded.js'), 'utf8')}; window.numberEntryRecorded`,
                                   {window: {}});
  // Both pictures on one scale: 0 to the 64-bit space.
  const scale = memory[64].maximum;

  await check(`${engine}: memory pictures: the space, the memory in use and the block, refused${has64 ? ' and granted' : ''}, ` +
              `in English and Polish, the module's own figures; a switch announces nothing`, async () => {
    const page = await browser.newPage();
    try {
      await page.goto(`${base}/index.html`);
      await page.evaluate(() => localStorage.clear());
      await expectTranscript(page, 'wasm32', prompt);
      if (has64) await expectTranscript(page, 'wasm64', prompt);
      const used32 = memory[32].minimum;
      if (memory[32].maximum !== kSpace32) throw new Error(`the 32-bit module declares ${memory[32].maximum} bytes at most`);
      const at32 = {bits: 32, say, space: kSpace32, used: used32, scale};
      await expectPicture(page, 'wasm32', {...at32, lang: 'en', outcome: 'waiting'});
      await typeLine(page, 'wasm32', '2');
      await expectTranscript(page, 'wasm32', (text) => text.startsWith(prompt + '2\n' + failure), 'the failure line');
      await expectPicture(page, 'wasm32', {...at32, lang: 'en', outcome: 'refused', ended: 'memoryEnded'});
      // The last entry of each live region names its terminal, and says
      // why the block was refused, with the failure line, in one entry.
      const last32 = await waitUntil(() => heard(page, 'wasm32'), (entries) => entries.at(-1)?.endsWith(say('en', 'exited', 0)),
                                     'the end heard', 3000).then((entries) => entries.at(-1));
      const why = say('en', 'memoryHeardRefused', kBlock, kBlock - (kSpace32 - used32));
      // (The prompt comes first where the count was typed within a second of it.)
      if (!last32.startsWith(say('en', 'heard32')) || !last32.endsWith(`${failure.trim()} ${why} ${say('en', 'exited', 0)}`)) {
        throw new Error(`the 32-bit live region says ${JSON.stringify(last32)}`);
      }
      const at64 = {bits: 64, say, space: memory[64].maximum, used: memory[64].minimum, scale};
      let size;
      if (!has64) {
        // In its place, the recorded run, marked so, with the module's figures.
        await expectPicture(page, 'wasm64', {...at64, lang: 'en', outcome: 'released', size: recorded.grown,
                                             ended: 'memoryReleased', recorded});
      }
      if (has64) {
        await expectTranscript(page, 'wasm64', prompt);
        await expectPicture(page, 'wasm64', {...at64, lang: 'en', outcome: 'waiting'});
        await typeLine(page, 'wasm64', '1');
        await expectTranscript(page, 'wasm64', prompt + '1\n' + numberLine);
        // The memory has grown by about the block: by it, less what was
        // free at the heap's top, rounded up to pages; no further than its
        // module lets it.
        size = Number(await waitUntil(() => picture(page, 'wasm64'), (found) => found.outcome === 'granted',
                                      'the block granted', 3000).then((found) => found.size));
        if (size < kBlock || size > memory[64].maximum || size > at64.used + kBlock + kPage) {
          throw new Error(`the memory grew to ${size} bytes from ${at64.used}`);
        }
        await expectPicture(page, 'wasm64', {...at64, lang: 'en', outcome: 'granted', size});
        // Read out, so that nothing is pending at the switch below: the
        // number line, and why the block was granted, in one entry.
        const granted = say('en', 'memoryHeardGranted', kBlock, size, memory[64].maximum);
        await waitUntil(() => heard(page, 'wasm64'), (entries) => entries.at(-1)?.startsWith(say('en', 'heard64')) &&
                          entries.at(-1).endsWith(`${numberLine} ${granted}`),
                        'the number line and the grant read out', 3000);
      }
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
        await expectTranscript(page, 'wasm64', (text) => text.endsWith(say('pl', 'exitNote', 0)), 'the end');
        await expectPicture(page, 'wasm64', {...at64, lang: 'pl', outcome: 'released', size, ended: 'memoryReleased'});
        // The recording shown where the 64-bit program cannot run is this run.
        const dialogue = recorded.dialogue.map(([, text]) => text).join('');
        const live = await transcript(page, 'wasm64');
        const figures = {size: at64.used, maximum: memory[64].maximum, grown: size, dialogue: live};
        const kept = {size: recorded.memory.size, maximum: recorded.memory.maximum, grown: recorded.grown,
                      dialogue: dialogue + say('pl', 'exitNote', recorded.status)};
        if (JSON.stringify(figures) !== JSON.stringify(kept)) {
          throw new Error(`web/recorded.js is stale: it keeps ${JSON.stringify(kept)}, a live run gives ${JSON.stringify(figures)}`);
        }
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
        // The count of lines, the rate and the time left at that rate,
        // as the state line writes them (texts.js) from what it read.
        const read = (text) => {
          const [, lines, rate, left, unit] = /^Writing fast: ([\d,]+) lines so far(?:, ([\d.]+)\u00a0million a second; at that rate, about (\d+) (s|min) left)?$/
            .exec(text) || [];
          return lines && {lines: Number(lines.replace(/,/g, '')), rate: rate && Number(rate) * 1e6,
                           left: left && Number(left) * (unit === 'min' ? 60 : 1)};
        };
        const rated = (text) => Boolean(read(text)?.rate);
        const first = await waitUntil(() => stateOf(page, 'wasm64'), rated, 'the state line gives the rate', 5000);
        const firstAt = Date.now();
        await sleep(kFloodLook);
        const second = await waitUntil(() => stateOf(page, 'wasm64'), (text) => rated(text) && text !== first,
                                       'the state line counts on', 3000);
        const [was, is] = [read(first), read(second)];
        // The rate, against the lines counted between the two looks; the
        // time left, against the lines of the whole flood at that rate.
        const measured = (is.lines - was.lines) / ((Date.now() - firstAt) / 1000);
        const total = 1 + 1073741823;
        const problems = [];
        if (is.lines <= was.lines) problems.push('the count did not grow');
        if (is.rate < measured / 3 || is.rate > measured * 3) problems.push(`the rate ${is.rate} is not about ${measured}`);
        const left = (total - is.lines) / is.rate;
        // (the rate shown to two figures, the time rounded up to a minute)
        if (is.left < left * 0.95 - 1 || is.left - 60 > left * 1.05 + 1) problems.push(`${is.left} s left, not about ${left}`);
        if (problems.length) {
          throw new Error(`the state line said ${JSON.stringify(first)}, then ${JSON.stringify(second)}: ${problems.join('; ')}`);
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
        // Drawn as its caption says: the memory gone with the program.
        const found = await picture(page, 'wasm64');
        await expectPicture(page, 'wasm64', {bits: 64, say, lang: 'en', space: memory[64].maximum, used: memory[64].minimum,
                                             scale, outcome: 'granted', size: Number(found.size), ended: 'memoryStopped',
                                             stopped: true});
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

  await check(`${engine}: the memory pictures' captions are in the accessibility tree, and a terminal's input is ` +
              'described by its last line', async () => {
    const page = await browser.newPage();
    try {
      await page.goto(`${base}/index.html`);
      await expectTranscript(page, 'wasm32', prompt);
      await typeLine(page, 'wasm32', '1');
      await expectTranscript(page, 'wasm32', (text) => text.startsWith(prompt + '1\n' + failure), 'the failure line');
      await waitUntil(() => picture(page, 'wasm32'), (found) => found.lines.length === 4, 'the caption\'s four lines');
      const lines = (await picture(page, 'wasm32')).lines.map((line) => line.text);
      if (engine === 'chromium') {
        const [told] = await page.accessibleText('[data-memory-of="wasm32"] figcaption');
        const text = told?.text.replace(/\s+/g, ' ') || '';
        const missing = lines.filter((line) => !text.includes(line.replace(/\s+/g, ' ')));
        if (missing.length) throw new Error(`the tree lacks ${JSON.stringify(missing)}; it has ${JSON.stringify(text)}`);
        if (has64) await expectTranscript(page, 'wasm64', prompt);
        await page.click(pane(has64 ? 'wasm64' : 'wasm32'));
        const [input] = await page.accessibleText(`${pane(has64 ? 'wasm64' : 'wasm32')} textarea`);
        const last = has64 ? prompt.trim() : say('en', 'exitNote', 0);
        if (input?.description !== last) throw new Error(`the input is described as ${JSON.stringify(input?.description)}, not ${JSON.stringify(last)}`);
      } else if (engine === 'webkit') {
        // Its WebDriver's computed role is a caption line's role even
        // under aria-hidden, which takes the line out of the tree.
        console.log(`# ${engine}: no accessibility tree to read the captions from`);
      } else {
        console.log(`# ${engine}: the captions as the accessibility bus exposes them are checked with Orca`);
      }
    } finally {
      await page.close();
    }
  });

  await check(`${engine}: a line typed once goes to both terminals; the presenter view has large text, both panes side by side; ` +
              'number keys on phones, or all keys', async () => {
    const page = await browser.newPage({width: 1280, height: 900});
    try {
      await page.goto(`${base}/index.html`);
      await expectTranscript(page, 'wasm32', prompt);
      if (has64) await expectTranscript(page, 'wasm64', prompt);
      await page.click('#both-input');
      await page.type('3\n');
      await expectTranscript(page, 'wasm32', prompt + '3\n' + failure + say('en', 'exitNote', 0));
      if (has64) await expectTranscript(page, 'wasm64', prompt + '3\n' + numberLine);
      const look = () => page.evaluate(() => ({
        pressed: document.querySelector('[data-presenter]').getAttribute('aria-pressed'),
        font: parseFloat(getComputedStyle(document.querySelector('[data-program="wasm32"]')).fontSize),
        tops: [...document.querySelectorAll('.pane')].map((pane) => Math.round(pane.getBoundingClientRect().top)),
        wide: document.documentElement.scrollWidth - document.documentElement.clientWidth,
      }));
      const before = await look();
      await page.click('[data-presenter]');
      const after = await look();
      if (after.pressed !== 'true' || after.font < 1.5 * before.font || after.tops[0] !== after.tops[1] || after.wide > 0) {
        throw new Error(`the presenter view: ${JSON.stringify(before)}, then ${JSON.stringify(after)}`);
      }
      await page.screenshot(join(shots, `${engine}-presenter.png`), false);
      // A phone's keyboard of numbers for the inputs, or of all keys;
      // letters typed reach the program all the same.
      const modes = () => page.evaluate(() => [...document.querySelectorAll('.terminal textarea, #both-input')]
        .map((input) => input.getAttribute('inputmode')).join());
      const numbers = await modes();
      await page.click('[data-number-keys]');
      const all = await modes();
      if (numbers !== 'numeric,numeric,numeric' || all !== 'text,text,text') {
        throw new Error(`the inputs' keyboards: ${numbers}, then ${all}`);
      }
      await page.click(`${pane('wasm32')} ~ .controls [data-control="again"]`);
      await expectTranscript(page, 'wasm32', prompt);
      await typeLine(page, 'wasm32', 'abc');
      await expectTranscript(page, 'wasm32', prompt + 'abc\n' + failure + say('en', 'exitNote', 0));
    } finally {
      await page.close();
    }
  });

  await check(`${engine}: Ctrl-U erases the line typed so far, Ctrl-W its last word; what was said leaves the live region`, async () => {
    const page = await browser.newPage();
    try {
      await page.goto(`${base}/index.html`);
      await expectTranscript(page, 'wasm32', prompt);
      await page.click(pane('wasm32'));
      await page.type('99 88');
      await page.press('u', {ctrl: true});
      await expectTranscript(page, 'wasm32', prompt, 'the line erased');
      await page.type('45 67  ');
      await page.press('w', {ctrl: true});
      await expectTranscript(page, 'wasm32', prompt + '45 ', 'the last word erased');
      await page.type('8\n');
      await expectTranscript(page, 'wasm32', prompt + '45 8\n' + failure + say('en', 'exitNote', 0));
      // What was said goes from the live region a while later, so that
      // a listener who browses there hears no stale copy.
      await waitUntil(() => heard(page, 'wasm32'), (entries) => entries.length === 1, 'the end heard', 3000);
      await waitUntil(() => heard(page, 'wasm32'), (entries) => entries.length === 0, 'the live region emptied', kForget + 5000);
    } finally {
      await page.close();
    }
  });

  if (engine !== 'webkit') {
    for (const lang of ['en', 'pl']) {
      await check(`${engine}: ${emulatesPhones[engine] ? 'a phone' : 'a window'} of 360x740, ${lang}: both memory pictures on one screen`, async () => {
        const page = await browser.newPage({width: 360, height: 740, mobile: emulatesPhones[engine]});
        try {
          await page.goto(`${base}/index.html`);
          await expectTranscript(page, 'wasm32', prompt);
          await expectTranscript(page, 'wasm64', prompt);
          await page.click(`[data-language="${lang}"]`);
          // The captions at their longest: refused, and granted.
          await typeLine(page, 'wasm32', '1');
          await typeLine(page, 'wasm64', '1');
          await waitUntil(() => picture(page, 'wasm64'), (found) => found.outcome === 'granted', 'the block granted');
          await waitUntil(() => picture(page, 'wasm32'), (found) => found.lines.length === 4, 'the 32-bit caption');
          const seen = await page.evaluate(() => {
            const [first, second] = ['wasm32', 'wasm64'].map((name) => document.querySelector(`[data-memory-of="${name}"]`));
            first.scrollIntoView();
            const top = first.getBoundingClientRect().top;
            return {top, bottom: second.getBoundingClientRect().bottom, height: window.innerHeight,
                    wide: document.documentElement.scrollWidth - document.documentElement.clientWidth};
          });
          await page.screenshot(join(shots, `${engine}-360px-${lang}-pictures.png`), false);
          if (seen.bottom - seen.top > seen.height || seen.wide > 0) {
            throw new Error(`the pictures take ${seen.top}–${seen.bottom} px of a ${seen.height} px screen (${seen.wide} px too wide)`);
          }
        } finally {
          await page.evaluate(() => localStorage.clear());
          await page.close();
        }
      });
    }
  }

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

  if (engine !== 'webkit') {
    // Chromium emulates the dark scheme; Firefox is asked for it by its
    // preference, on a browser of its own.
    await check(`${engine}: the dark colour scheme: a dark page, its text and controls in contrast (axe-core), ` +
                'each part of the memory pictures seen', async () => {
      const dark = engine === 'chromium' ? browser
        : await launch(engine, {firefoxPrefs: {'layout.css.prefers-color-scheme.content-override': 0}});
      const page = await dark.newPage();
      try {
        if (engine === 'chromium') await page.page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'dark'}]);
        await page.goto(`${base}/index.html`);
        await expectTranscript(page, 'wasm32', prompt);
        await expectTranscript(page, 'wasm64', prompt);
        await typeLine(page, 'wasm32', '1');
        await expectTranscript(page, 'wasm32', (text) => text.includes(failure), 'the failure line');
        await typeLine(page, 'wasm64', '2');
        await waitUntil(() => picture(page, 'wasm64'), (found) => found.outcome === 'granted', 'the block granted', 3000);
        const drawn = colourProblems(await partColours(page, join(shots, `${engine}-dark-parts.png`)));
        if (drawn.length) throw new Error(`in the dark scheme: ${drawn.join('; ')}`);
        await page.evaluate(() => window.scrollTo(0, 0));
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
        if (dark !== browser) await dark.close();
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
        // Each part as drawn, in the screenshot's pixels.
        const drawn = colourProblems(await partColours(page, join(shots, `${engine}-forced-colours-parts.png`)));
        if (drawn.length) throw new Error(`in forced colours: ${drawn.join('; ')}`);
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
  if (spawnSync('sh', ['-c', 'command -v orca && command -v dbus-run-session && command -v Xvfb && command -v xdotool']).status !== 0) {
    console.log('# firefox: Orca, dbus-run-session, Xvfb or xdotool is not installed: what Orca speaks is not checked');
    return;
  }
  const used = declaredMemory(join(root, 'number-entry-wasm32.js')).minimum;
  await check('firefox: Orca speaks the controls and the chosen language as Tab reaches them, the 32-bit terminal\'s name ' +
              'and prompt, the prompts, a refused block and why, a number line, a flood\'s start and a Stop, ' +
              'each with its terminal, and nothing at a language switch; the bus exposes each memory picture\'s caption', async () => {
    const log = join(work, 'orca-debug.log');
    const tree = join(work, 'orca-tree.json');
    const session = join(dirname(fileURLToPath(import.meta.url)), 'orca-session.sh');
    const url = pathToFileURL(join(root, 'index.html')).href;
    const session_ = spawn('dbus-run-session', ['--', 'bash', session, url, log, tree],
                           {detached: true, stdio: ['ignore', 'pipe', 'pipe']});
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
      [say('en', 'heard32'), say('en', 'memoryHeardRefused', kBlock, kBlock - (kSpace32 - used))],
      [say('en', 'heard32'), say('en', 'exited', 0)],
      [say('en', 'heard64'), numberLine.trim()],
      [say('en', 'heard64'), say('en', 'floodStart', 0).split(':')[0]],
      [say('en', 'heard64'), say('en', 'stopped')],
    ];
    // As Tab reaches them: the chosen language, a toggle pressed; a
    // control's name; the 32-bit input's name and the prompt it shows.
    wanted.push(['Polski toggle button', 'not pressed'], ['Stop the 32-bit program (Ctrl-C)', 'push button'],
                [say('en', 'input32'), 'entry']);
    const missing = wanted.filter(([start, part]) => !spoken.some((line) => line.startsWith(start) && line.includes(part)));
    // What the input says as it gets the focus, the prompt it shows.
    const focusAt = spoken.findIndex((line) => line.startsWith(say('en', 'input32')));
    if (focusAt < 0 || !spoken.slice(focusAt, focusAt + 2).some((line) => line.includes(prompt.trim()))) {
      missing.push(['on focus of the 32-bit input, its prompt', prompt.trim()]);
    }
    // The captions, as the accessibility bus gives them to Orca.
    const exposed = JSON.parse(readFileSync(tree, 'utf8'));
    const captions = {
      'Memory of the 32-bit program': [say('en', 'memorySpace32', kSpace32), say('en', 'memoryRefused', kBlock,
                                                                                    kSpace32 - used, kBlock - (kSpace32 - used))],
      'Memory of the 64-bit program': [say('en', 'memoryUsed', used)],
    };
    for (const [name, lines] of Object.entries(captions)) {
      const text = (exposed[name] || '').replace(/\s+/g, ' ');
      for (const line of lines) if (!text.includes(line.replace(/\s+/g, ' '))) missing.push([`the bus's ${name}`, line]);
    }
    // What a live region would say again in Polish, in whole or in part.
    const again = [say('pl', 'heard32'), say('pl', 'heard64'), say('pl', 'exited', 0), say('pl', 'stopped')]
      .map((text) => text.trim());
    const polish = spoken.filter((line) => again.some((text) => line.includes(text)));
    if (missing.length || polish.length) {
      throw new Error(`Orca did not speak ${JSON.stringify(missing)}; spoke at the switch ${JSON.stringify(polish)}; ` +
                      `it spoke: ${JSON.stringify(spoken)}; the bus exposed ${JSON.stringify(exposed)}`);
    }
    writeFileSync(join(work, 'orca-spoken.txt'), spoken.join('\n') + '\n');
  });
}
