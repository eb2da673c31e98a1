// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// web-test.mjs ZIP WORK [ENGINE...]: the released web page in real
// browsers, typed into as a person types: Chromium, Firefox and WebKitGTK
// (engines.mjs), or those named. ZIP is number-entry-VERSION-web.zip; it is
// unpacked under WORK, and its index.html opened from the folder (file://)
// and from a static server on 127.0.0.1 started here. Screenshots go to
// WORK/ENGINE-*.png.
//
// Prints one line per check and last a line `browser: N passed, N failed`;
// exits non-zero when a check fails.
import {execFileSync} from 'node:child_process';
import {mkdirSync, readFileSync, readdirSync, rmSync} from 'node:fs';
import {createRequire} from 'node:module';
import {createServer} from 'node:http';
import {extname, join, resolve, sep} from 'node:path';
import {pathToFileURL} from 'node:url';
import {engines, launch} from './engines.mjs';

const [zip, work, ...chosen] = process.argv.slice(2);
if (!zip || !work) {
  console.error(`usage: web-test.mjs ZIP WORK [${engines.join('|')}...]`);
  process.exit(2);
}

const prompt = 'Ile liczb chcesz podac?\n';
const numberLine = 'podales nast. liczbe \n';
const failure = 'Nie moglem przydzielic pamieci\n';
const exitLine = (status) => `[exit status ${status}]`;
const interrupted = '^C\n[interrupted]';
const hugeCount = '99999999999';
const pane = (program) => `[data-program="${program}"]`;
const kWait = 20000;          // ms for a line to appear; they take a few
const kQuiet = 400;           // ms in which nothing more may be written
const kPoll = 50;             // ms between looks at the page
const kSlowMs = 1500;         // how long the slow server holds each program
const kFloodLines = 20000;    // lines of a flood before it is stopped
// What a screen may hold: twice its scrollback of 32 Ki characters, at most.
const kScreenBound = 2 * 32 * 1024 + 1024;
const kNarrow = 320;
const kAnnounceWait = 4000;   // ms for the live region, which speaks at most every 1.5 s
// The 64-bit block is 4 GiB; with its pages untouched, the renderer grows
// by far less than this while the program holds it.
const kMiB = 1024 * 1024;
const kGrowthBound = 256 * kMiB;
// The engines that run the 64-bit program; elsewhere its pane says what
// the engine lacks.
const runs64 = {chromium: true, firefox: true, webkit: false};
const lacks64 = ['memory64', 'JSPI'];

let passed = 0;
let failed = 0;
async function check(name, body) {
  try {
    await body();
    console.log(`ok - ${name}`);
    passed++;
  } catch (error) {
    console.log(`FAIL - ${name}`);
    console.log(String(error && error.stack || error).replace(/^/gm, '    '));
    failed++;
  }
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Serves FOLDER on 127.0.0.1, on a port the system picks; under /slow/ the
// same files, each program held back for kSlowMs, as over a slow link.
function serve(folder) {
  const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
                 '.css': 'text/css; charset=utf-8'};
  const server = createServer((request, response) => {
    let path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const slow = path.startsWith('/slow/');
    if (slow) path = path.slice('/slow'.length);
    const file = resolve(folder, '.' + (path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(folder + sep)) {
      response.writeHead(403).end();
      return;
    }
    let body;
    try {
      body = readFileSync(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    const send = () => {
      response.writeHead(200, {'content-type': types[extname(file)] || 'application/octet-stream'});
      response.end(body);
    };
    if (slow && /number-entry-wasm\d+\.js$/.test(file)) setTimeout(send, kSlowMs);
    else send();
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

const transcript = (page, program) =>
  page.evaluate((selector) => document.querySelector(selector).textContent, pane(program));

// Waits until `test` holds of what `read` gives; fails with what it gave last.
async function waitUntil(read, test, describe, wait = kWait) {
  let value;
  for (const start = Date.now(); ; await sleep(kPoll)) {
    try {
      value = await read();
    } catch (error) {
      value = `(${error.message})`;  // as while the page navigates
    }
    if (test(value)) return value;
    if (Date.now() - start > wait) throw new Error(`${describe}; found ${JSON.stringify(value)}`);
  }
}

function expectTranscript(page, program, expected, wait) {
  return waitUntil(() => transcript(page, program), (text) => text === expected,
                   `${program} pane: expected ${JSON.stringify(expected)}`, wait);
}

// The pane shows `expected` and nothing more arrives for a while: the
// program waits for the next input instead of writing ahead of it.
async function expectSettled(page, program, expected) {
  await expectTranscript(page, program, expected);
  await sleep(kQuiet);
  const now = await transcript(page, program);
  if (now !== expected) throw new Error(`wrote ahead of its input: ${JSON.stringify(now)}`);
}

async function typeLine(page, program, text) {
  await page.click(pane(program));
  await page.type(text + '\n');
}

const runAgain = (page, program) => page.click(`[data-program="${program}"] ~ .controls [data-control="again"]`);
const announced = (page, program) =>
  page.evaluate((selector) => document.querySelector(selector).closest('section').querySelector('[aria-live="polite"]').textContent,
                pane(program));
const stateOf = (page, program) =>
  page.evaluate((name) => document.querySelector(`[data-state-of="${name}"]`).textContent, program);

// Text that arrives without key events, as from an IME, an on-screen
// keyboard, dictation or a paste: inserted into the focused input.
const insertText = (page, text) => page.evaluate((inserted) => {
  document.execCommand('insertText', false, inserted);
}, text);

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// axe-core's violations, and what it leaves for review that is serious.
async function accessibilityProblems(page) {
  const found = await page.evaluate(async (source) => {
    if (!window.axe) (0, eval)(source);
    const results = await window.axe.run(document, {resultTypes: ['violations', 'incomplete']});
    const describe = (result) => `${result.id} (${result.impact}): ` +
      result.nodes.map((node) => node.target.join(' ')).join(', ');
    return [...results.violations.map(describe),
            ...results.incomplete.filter((result) => ['serious', 'critical'].includes(result.impact))
              .map((result) => `to review: ${describe(result)}`)];
  }, axeSource);
  if (found.length) throw new Error(found.join('\n'));
}

const mib = (bytes) => `${(bytes / kMiB).toFixed(1)} MiB`;

// The first prompt of each pane, or, where the engine lacks what the 64-bit
// program needs, that pane saying so.
async function expectLoaded(page, engine) {
  await expectSettled(page, 'wasm32', prompt);
  if (runs64[engine]) {
    await expectSettled(page, 'wasm64', prompt);
    return;
  }
  const text = await waitUntil(() => transcript(page, 'wasm64'), (value) => value.length > 0, 'a 64-bit note');
  if (!text.startsWith('This browser cannot run 64-bit WebAssembly') || lacks64.some((name) => !text.includes(name))) {
    throw new Error(`64-bit pane holds ${JSON.stringify(text)}, expected it to name ${lacks64.join(' and ')}`);
  }
}

async function originChecks(browser, engine, origin) {
  const name = `${engine} ${origin.name}`;
  const page = await browser.newPage();
  const has64 = runs64[engine];

  await check(`${name}: both panes show the prompt as the page loads${has64 ? '' : ', the 64-bit one what it lacks'}`,
              async () => {
                await page.goto(origin.url);
                await expectLoaded(page, engine);
              });

  await check(`${name}: each pane's heading names the program it runs`, async () => {
    const headings = await page.evaluate(() => [...document.querySelectorAll('[data-program]')].map((element) => ({
      program: element.dataset.program,
      heading: element.closest('section').querySelector('h2').textContent.replace(/\s+/g, ' ').trim(),
    })));
    if (headings.length !== 2) throw new Error(`${headings.length} panes`);
    for (const {program, heading} of headings) {
      const bits = program.slice('wasm'.length);
      if (!heading.includes(`${bits}-bit`) || !heading.includes(`number-entry-${program}.js`)) {
        throw new Error(`the ${program} pane's heading is ${JSON.stringify(heading)}`);
      }
    }
  });

  if (origin.first) {
    await check(`${name}: no accessibility problem on the loaded page (axe-core)`, () => accessibilityProblems(page));
  }

  await check(`${name}: 32-bit pane: the count, then the failure line, exit status 0`, async () => {
    await typeLine(page, 'wasm32', '3');
    await expectTranscript(page, 'wasm32', prompt + '3\n' + failure + exitLine(0));
    const state = await stateOf(page, 'wasm32');
    if (state !== 'Exited with status 0') throw new Error(`state: ${JSON.stringify(state)}`);
    // The new output is read out to screen readers.
    await waitUntil(() => announced(page, 'wasm32'), (text) => text.includes(failure.trim()),
                    'the live region reads out the failure line', kAnnounceWait);
  });

  if (has64) {
    await check(`${name}: 64-bit pane: each line before the next number, exit status 0`, async () => {
      const before = await browser.rendererMemory();
      let expected = prompt;
      for (const number of ['3', '10', '-4']) {
        await typeLine(page, 'wasm64', number);
        expected += number + '\n' + numberLine;
        await expectSettled(page, 'wasm64', expected);
        if (number === '3') {
          // The block is held from here until the program ends.
          const growth = (await browser.rendererMemory()).largest - before.largest;
          if (growth > kGrowthBound) throw new Error(`the renderer grew by ${mib(growth)}`);
        }
      }
      await typeLine(page, 'wasm64', '7');
      await expectTranscript(page, 'wasm64', expected + '7\n' + exitLine(0));
    });

    await check(`${name}: 64-bit pane run again: Backspace edits, Ctrl-D ends the input`, async () => {
      await runAgain(page, 'wasm64');
      await expectSettled(page, 'wasm64', prompt);
      await page.type('45');
      await page.press('Backspace');
      await page.type('\n');
      await expectSettled(page, 'wasm64', prompt + '4\n' + numberLine);
      await typeLine(page, 'wasm64', '10');
      await expectSettled(page, 'wasm64', prompt + '4\n' + numberLine + '10\n' + numberLine);
      await page.press('d', {ctrl: true});
      // The remaining reads find the end of input: their lines come at once.
      await expectTranscript(page, 'wasm64',
                             prompt + '4\n' + numberLine + '10\n' + numberLine.repeat(3) + exitLine(0), 2000);
    });

    if (origin.first) {
      await check(`${name}: a huge count floods a bounded screen, and Ctrl-C stops it at once`, async () => {
        await runAgain(page, 'wasm64');
        await expectSettled(page, 'wasm64', prompt);
        await typeLine(page, 'wasm64', hugeCount);
        const lines = () => page.evaluate((selector) => Number(document.querySelector(selector).dataset.lines || 0),
                                          pane('wasm64'));
        await waitUntil(lines, (count) => count > kFloodLines, `over ${kFloodLines} lines written`);
        const shown = await transcript(page, 'wasm64');
        if (!shown.endsWith(numberLine.repeat(10))) throw new Error(`the pane does not show the flood: ${shown.slice(-200)}`);
        if (shown.length > kScreenBound) throw new Error(`the pane holds ${shown.length} characters`);
        // Read out as a count, not line by line.
        await waitUntil(() => announced(page, 'wasm64'), (text) => /^The output goes on: [\d,]+ lines so far\.$/.test(text),
                        'the live region gives the count of lines', kAnnounceWait);
        await page.press('c', {ctrl: true});
        const stopped = await waitUntil(() => transcript(page, 'wasm64'), (text) => text.endsWith(interrupted),
                                        'the pane ends with ^C', 2000);
        await sleep(kQuiet);
        if (await transcript(page, 'wasm64') !== stopped) throw new Error('output went on after Ctrl-C');
        const state = await stateOf(page, 'wasm64');
        if (state !== 'Stopped with Ctrl-C') throw new Error(`state: ${JSON.stringify(state)}`);
        await runAgain(page, 'wasm64');
        await expectSettled(page, 'wasm64', prompt);
      });

      await check(`${name}: 64-bit pane: lines inserted without key events reach the program`, async () => {
        await page.click(pane('wasm64'));
        await insertText(page, '2\n5\n');
        await expectSettled(page, 'wasm64', prompt + '2\n5\n' + numberLine.repeat(2));
        await insertText(page, '6');
        await page.type('\n');
        await expectTranscript(page, 'wasm64', prompt + '2\n5\n' + numberLine.repeat(2) + '6\n' + exitLine(0));
      });
    }
  }

  await check(`${name}: 32-bit pane run again: a fresh transcript, refused again`, async () => {
    await runAgain(page, 'wasm32');
    await expectSettled(page, 'wasm32', prompt);
    await typeLine(page, 'wasm32', '1');
    await expectTranscript(page, 'wasm32', prompt + '1\n' + failure + exitLine(0));
  });

  await check(`${name}: 32-bit pane: text without key events, then Stop ends the waiting program`, async () => {
    await runAgain(page, 'wasm32');
    await expectSettled(page, 'wasm32', prompt);
    await page.click(pane('wasm32'));
    await insertText(page, '12');
    await expectSettled(page, 'wasm32', prompt + '12');
    await page.click(`${pane('wasm32')} ~ .controls [data-control="interrupt"]`);
    await expectSettled(page, 'wasm32', prompt + '12^C\n[interrupted]');
  });

  if (origin.first) {
    await check(`${name}: no accessibility problem after a dialogue (axe-core)`, () => accessibilityProblems(page));
    await page.screenshot(join(work, `${engine}-page.png`));
  }

  await check(`${name}: no script error`, async () => {
    const errors = [...page.errors, ...await page.evaluate(() => window.__errors || [])];
    if (errors.length) throw new Error(errors.join('\n'));
  });
  await page.close();
}

// What needs the server: a slow link, the language kept between visits.
async function serverChecks(browser, engine, base) {
  const name = `${engine}`;

  // WebKitWebDriver answers no command while any of the page's loads is
  // pending, so there the page cannot be typed into while it loads.
  if (engine !== 'webkit') {
    await check(`${name}: while the programs load, the panes say so and keep what is typed`, async () => {
      const page = await browser.newPage();
      await page.goto(`${base}/slow/index.html`);
      const state = await stateOf(page, 'wasm32');
      if (state !== 'Loading the program…') throw new Error(`state: ${JSON.stringify(state)}`);
      await typeLine(page, 'wasm32', '2');
      // Echoed as typed, read once the program runs.
      await expectTranscript(page, 'wasm32', '2\n' + prompt + failure + exitLine(0), kSlowMs + kWait);
      await page.close();
    });
  }

  await check(`${name}: the keyboard alone reaches and runs the 32-bit terminal`, async () => {
    const page = await browser.newPage();
    await page.goto(`${base}/index.html`);
    await expectLoaded(page, engine);
    const focused = () => page.evaluate(() => {
      const element = document.activeElement;
      return element.closest('[data-program]')?.dataset.program || element.textContent;
    });
    await waitUntil(async () => {
      await page.press('Tab');
      return focused();
    }, (what) => what === 'wasm32', 'Tab reaches the 32-bit input', 5000);
    await page.type('5\n');
    await expectTranscript(page, 'wasm32', prompt + '5\n' + failure + exitLine(0));
    await waitUntil(async () => {
      await page.press('Tab');
      return focused();
    }, (what) => what === 'Run the 32-bit program again', 'Tab reaches Run again', 5000);
    await page.type('\n');
    await expectSettled(page, 'wasm32', prompt);
    if (await focused() !== 'wasm32') throw new Error('Run again leaves the focus elsewhere');
    await page.type('1\n');
    await expectTranscript(page, 'wasm32', prompt + '1\n' + failure + exitLine(0));
    await page.close();
  });

  await check(`${name}: Polski and English switch the page's language, which is kept`, async () => {
    const page = await browser.newPage({languages: ['en-GB', 'en']});
    const language = () => page.evaluate(() => ({
      lang: document.documentElement.lang,
      title: document.title,
      heading: document.querySelector('#title-wasm32 [data-text]').textContent,
      again: document.querySelector('[data-program="wasm32"] ~ .controls [data-control="again"]').textContent,
      shown: [...document.querySelectorAll('[data-lang]')].filter((element) => !element.hidden)
        .map((element) => element.lang || document.documentElement.lang),
      polish: document.querySelector('.about[lang="pl"]').textContent,
    }));
    const expectLanguage = async (lang, heading, again) => {
      const found = await language();
      if (found.lang !== lang || found.heading !== heading || found.again !== again ||
          found.shown.some((shown) => shown !== lang)) {
        throw new Error(`expected ${lang}: ${JSON.stringify({...found, polish: undefined})}`);
      }
      return found;
    };
    await page.goto(`${base}/index.html`);
    await page.evaluate(() => localStorage.clear());
    await page.goto(`${base}/index.html`);
    await expectLoaded(page, engine);
    await expectLanguage('en', '32-bit WebAssembly', 'Run the 32-bit program again');
    await page.click('[data-language="pl"]');
    const polish = await expectLanguage('pl', '32-bitowy WebAssembly', 'Uruchom ponownie program 32-bitowy');
    if (!polish.polish.includes('podać') || !polish.title.includes('obok siebie')) {
      throw new Error('the Polish text lacks its letters');
    }
    // The program's lines are its own, whatever the page's language.
    await typeLine(page, 'wasm32', '1');
    await expectTranscript(page, 'wasm32', prompt + '1\n' + failure + '[kod wyjścia 0]');
    await page.goto(`${base}/index.html`);
    await expectLanguage('pl', '32-bitowy WebAssembly', 'Uruchom ponownie program 32-bitowy');
    await page.click('[data-language="en"]');
    await page.goto(`${base}/index.html`);
    await expectLanguage('en', '32-bit WebAssembly', 'Run the 32-bit program again');
    await page.evaluate(() => localStorage.clear());
    await page.close();
  });

  if (engine === 'chromium') {
    // A browser without memory64 or JSPI, as the page's feature tests see it.
    const lacking = [
      {feature: 'JSPI', hide: () => { delete WebAssembly.Suspending; delete WebAssembly.promising; }},
      {feature: 'memory64', hide: () => { WebAssembly.validate = () => false; }},
    ];
    for (const {feature, hide} of lacking) {
      await check(`${name} without ${feature}: the 64-bit pane says so, the 32-bit one runs`, async () => {
        const page = await browser.newPage({init: hide});
        await page.goto(`${base}/index.html`);
        await expectSettled(page, 'wasm32', prompt);
        const text = await transcript(page, 'wasm64');
        if (!text.startsWith('This browser cannot run 64-bit WebAssembly') || !text.includes(feature)) {
          throw new Error(`64-bit pane holds ${JSON.stringify(text)}`);
        }
        await page.close();
      });
    }
  }

  if (engine !== 'webkit') {
    // WebDriver classic cannot set the browser's languages before a load.
    await check(`${name}: a first visit follows the browser's language`, async () => {
      const page = await browser.newPage({languages: ['pl-PL', 'pl', 'en']});
      await page.goto(`${base}/index.html`);
      const lang = await page.evaluate(() => document.documentElement.lang);
      if (lang !== 'pl') throw new Error(`lang ${lang}`);
      await page.close();
    });
  }

  await check(`${name}: ${kNarrow} px wide: nothing wider than the screen, the dialogue runs`, async () => {
    const page = await browser.newPage({width: kNarrow, height: 640});
    await page.goto(`${base}/index.html`);
    await expectLoaded(page, engine);
    const widths = await page.evaluate(() => ({
      page: document.documentElement.scrollWidth,
      view: document.documentElement.clientWidth,
    }));
    if (widths.page > widths.view) throw new Error(`the page is ${widths.page} px wide in ${widths.view}`);
    await typeLine(page, 'wasm32', '4');
    await expectTranscript(page, 'wasm32', prompt + '4\n' + failure + exitLine(0));
    await page.screenshot(join(work, `${engine}-${kNarrow}px.png`));
    await page.close();
  });
}

const started = Date.now();
rmSync(work, {recursive: true, force: true});
mkdirSync(work, {recursive: true});
const unpacked = join(resolve(work), 'unpacked');
execFileSync('unzip', ['-q', resolve(zip), '-d', unpacked]);
const [folder] = readdirSync(unpacked);
const root = join(unpacked, folder);
const server = await serve(root);
const base = `http://127.0.0.1:${server.address().port}`;
const origins = [
  {name: 'file://', url: pathToFileURL(join(root, 'index.html')).href, first: true},
  {name: 'http://127.0.0.1', url: `${base}/index.html`},
];

try {
  for (const engine of chosen.length ? chosen : engines) {
    const engineStarted = Date.now();
    let browser;
    await check(`${engine}: the browser starts`, async () => {
      browser = await launch(engine);
      console.log(`# ${engine}: ${browser.version}`);
    });
    if (!browser) continue;
    try {
      for (const origin of origins) await originChecks(browser, engine, origin);
      await serverChecks(browser, engine, base);
    } finally {
      await browser.close();
    }
    console.log(`# ${engine}: ${((Date.now() - engineStarted) / 1000).toFixed(1)} s`);
  }
} finally {
  server.close();
}

console.log(`browser tests took ${((Date.now() - started) / 1000).toFixed(1)} s; screenshots in ${resolve(work)}`);
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exitCode = failed ? 1 : 0;
