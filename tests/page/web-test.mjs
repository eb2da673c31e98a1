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
import {cpSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {createServer} from 'node:http';
import {extname, join, resolve, sep} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {runInNewContext} from 'node:vm';
import {EngineTooOld, emulatesPhones, engines, launch} from './engines.mjs';
import {memoryPictureChecks, memoryTextChecks} from './memory-picture.mjs';
import {pictureSize, pictureText, showPictured, visibleText} from './page-picture.mjs';
import {stateTexts} from './texts.mjs';

const [zip, work, ...chosen] = process.argv.slice(2);
if (!zip || !work) {
  console.error(`usage: web-test.mjs ZIP WORK [${engines.join('|')}...]`);
  process.exit(2);
}

const prompt = 'Ile liczb chcesz podac?\n';
const numberLine = 'podales nast. liczbe \n';
const failure = 'Nie moglem przydzielic pamieci\n';
// The page's words, as the released page has them (web/texts.js);
// `say(lang, key, ...args)` gives one.
let texts;
let recorded;
const say = (lang, key, ...args) => {
  const value = texts[lang][key];
  return typeof value === 'function' ? value(...args) : value;
};
const exitLine = (status) => say('en', 'exitNote', status);
const interrupted = () => `^C\n${say('en', 'interruptNote')}`;
// Which of a pane's controls can act (are enabled) in each state of its
// program; `flood` is a program writing without end, `floodInputEnded`
// the same after End input (Ctrl-D), which it never reads.
const controlsIn = {
  loading: {interrupt: true, end: true, again: true},
  waiting: {interrupt: true, end: true, again: true},
  flood: {interrupt: true, end: true, again: true},
  floodInputEnded: {interrupt: true, end: false, again: true},
  exited: {interrupt: false, end: false, again: true},
  interrupted: {interrupt: false, end: false, again: true},
  failed: {interrupt: false, end: false, again: true},
  notStarted: {interrupt: false, end: false, again: true},
  loadFailed: {interrupt: false, end: false, again: true},
  unsupported: {interrupt: false, end: false, again: false},
};
// What assistive technology is told of each pane's live regions, by
// selector: the announcer reads out its additions, politely; the
// terminal, a log as well, is silent (off), the announcer speaking for it.
const liveRegions = {
  '.announcer': {role: 'log', live: 'polite', relevant: 'additions', atomic: false},
  '.terminal': {role: 'log', live: 'off'},
};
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
const kAnnounceWait = 3000;   // ms for the live region, which speaks at most every 1 s
const kEndHeard = 1000;       // ms for the live region to say that a run ended
const kFloodQuiet = 3000;     // ms of a flood in which the live region says nothing new
const kPhones = [[320, 640], [412, 915]];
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
    const said = error instanceof EngineTooOld ? error.message : String(error && error.stack || error);
    console.log(said.replace(/^/gm, '    '));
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

// `expected` is the whole transcript, or a test of it.
function expectTranscript(page, program, expected, wait) {
  const test = typeof expected === 'function' ? expected : (text) => text === expected;
  return waitUntil(() => transcript(page, program), test,
                   `${program} pane: expected ${typeof expected === 'function' ? expected : JSON.stringify(expected)}`, wait);
}

// The pane shows `expected` and nothing more arrives for a while: the
// program waits for the next input instead of writing ahead of it.
async function expectSettled(page, program, expected) {
  const shown = await expectTranscript(page, program, expected);
  await sleep(kQuiet);
  const now = await transcript(page, program);
  if (now !== shown) throw new Error(`wrote ahead of its input: ${JSON.stringify(now.slice(-300))}`);
}

async function typeLine(page, program, text) {
  await page.click(pane(program));
  await page.type(text + '\n');
}

const runAgain = (page, program) => page.click(`[data-program="${program}"] ~ .controls [data-control="again"]`);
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
  if (!await page.evaluate(() => Boolean(window.axe))) await page.run(axeSource);
  const found = await page.evaluate(async () => {
    // axe-core's own requests are none of the page's.
    const violations = window.__violations.length;
    const results = await window.axe.run(document, {resultTypes: ['violations', 'incomplete']});
    window.__violations.splice(violations);
    const describe = (result) => `${result.id} (${result.impact}): ` +
      result.nodes.map((node) => node.target.join(' ')).join(', ');
    return [...results.violations.map(describe),
            ...results.incomplete.filter((result) => ['serious', 'critical'].includes(result.impact))
              .map((result) => `to review: ${describe(result)}`)];
  });
  if (found.length) throw new Error(found.join('\n'));
}

// Each pane's live regions against liveRegions, as the engine's
// accessibility tree has them (page.accessibility); what the engine does
// not tell is not compared.
async function liveRegionProblems(page) {
  const problems = [];
  for (const [selector, want] of Object.entries(liveRegions)) {
    const found = await page.accessibility(selector);
    if (found.length !== 2) problems.push(`${found.length} elements ${selector}, not 2`);
    found.forEach((told, at) => {
      for (const [property, value] of Object.entries(want)) {
        if (property in told && told[property] !== value) {
          problems.push(`${selector} ${at + 1}: ${property} ${JSON.stringify(told[property])}, not ${JSON.stringify(value)}`);
        }
      }
    });
  }
  return problems;
}

const mib = (bytes) => `${(bytes / kMiB).toFixed(1)} MiB`;

// Run in each page before its scripts (where the engine lets the test do
// so): counts each Worker's messages and whether it was terminated, and
// keeps the Content-Security-Policy violations.
function watchPage() {
  window.__workers = [];
  window.__violations = [];
  document.addEventListener('securitypolicyviolation', (event) => {
    window.__violations.push(`${event.violatedDirective} ${event.blockedURI}`);
  });
  const PageWorker = window.Worker;
  window.Worker = class extends PageWorker {
    constructor(...args) {
      super(...args);
      this.__record = {messages: 0, terminated: false};
      window.__workers.push(this.__record);
      this.addEventListener('message', () => this.__record.messages++);
    }

    terminate() {
      this.__record.terminated = true;
      super.terminate();
    }
  };
}

const workers = (page) => page.evaluate(() => window.__workers.map((record) => ({...record})));

// The Worker of the run before: terminated, and silent since.
async function expectWorkerGone(page, which) {
  const before = (await workers(page))[which];
  await sleep(kQuiet);
  const after = (await workers(page))[which];
  if (!before || !after.terminated) throw new Error(`the Worker was not terminated: ${JSON.stringify(after)}`);
  if (after.messages !== before.messages) {
    throw new Error(`the Worker sent ${after.messages - before.messages} messages after it was terminated`);
  }
}

// The live region's entries' parts, each with its lang, past the terminal's name.
const heard = (page, program) => page.evaluate((selector) => [...document.querySelector(selector)
  .closest('section').querySelector('.announcer').children].flatMap((entry) => [...entry.children].slice(1))
  .map((entry) => ({text: entry.textContent, lang: entry.closest('[lang]')?.lang})), pane(program));

async function expectLastHeard(page, program, lang, text, wait = kEndHeard) {
  const entries = await waitUntil(() => heard(page, program), (found) => found.at(-1)?.text === text,
                                  `the live region says ${JSON.stringify(text)}`, wait);
  if (entries.at(-1).lang !== lang) throw new Error(`the live region's ${JSON.stringify(text)} has lang ${entries.at(-1).lang}`);
}

// The pane's state line says what stateTexts has for `state` in `lang`.
async function expectState(page, program, lang, state, wait = 2000) {
  const expected = stateTexts[lang][state];
  await waitUntil(() => stateOf(page, program), (shown) => shown === expected,
                  `the ${program} state says ${JSON.stringify(expected)} (${state}, ${lang})`, wait);
}

const controlsOf = (page, program) => page.evaluate((selector) =>
  Object.fromEntries([...document.querySelector(selector).closest('section').querySelectorAll('[data-control]')]
    .map((button) => [button.dataset.control, !button.disabled])), pane(program));

// Which controls can act (not disabled) in `state`, as controlsIn says.
async function expectControls(page, program, state) {
  const want = controlsIn[state];
  const found = await waitUntil(() => controlsOf(page, program),
                                (enabled) => Object.entries(want).every(([name, on]) => enabled[name] === on),
                                `the ${program} controls ${state}: enabled as ${JSON.stringify(want)}`, 2000);
  return found;
}

// Every text the page wrote, in language `lang`, as texts.js has it for
// each element, and in the lang it is in: the static texts by their keys,
// the aria-labels, the visible explanations, each line on the screens
// (the program's in Polish), the state lines and the live regions.
async function languageProblems(page, lang) {
  const found = await page.evaluate(() => {
    const langOf = (element) => element.closest('[lang]')?.lang || '';
    const visible = (element) => !element.closest('[hidden]');
    return {
      html: document.documentElement.lang,
      title: document.title,
      keyed: [...document.querySelectorAll('[data-text]')].map((element) => ({
        key: element.dataset.text, text: element.textContent, lang: langOf(element)})),
      labels: [...document.querySelectorAll('[data-label]')].map((element) => ({
        key: element.dataset.label, text: element.getAttribute('aria-label'), lang: langOf(element)})),
      explained: [...document.querySelectorAll('[data-lang]')].filter(visible).map((element) => ({
        lang: langOf(element), wanted: element.dataset.lang})),
      lines: [...document.querySelectorAll('.terminal > *')].map((element) => ({
        note: element.classList.contains('note'), key: element.getAttribute('data-page-text'),
        text: element.textContent, lang: langOf(element)})),
      states: [...document.querySelectorAll('[data-state-of]')].map((element) => ({
        key: element.getAttribute('data-page-text'), text: element.textContent, lang: langOf(element)})),
      controls: [...document.querySelectorAll('[data-control]')].map((button) => ({
        control: button.dataset.control, text: button.textContent,
        bits: button.closest('section').querySelector('[data-program]').dataset.program.slice('wasm'.length)})),
      heard: [...document.querySelectorAll('.announcer > * > *')].map((element) => ({
        key: element.getAttribute('data-page-text'), text: element.textContent, lang: langOf(element)})),
    };
  });
  const problems = [];
  const expect = (what, ok) => { if (!ok) problems.push(what); };
  const other = lang === 'en' ? 'pl' : 'en';
  expect(`html lang ${found.html}`, found.html === lang);
  expect(`title ${found.title}`, found.title === say(lang, 'title'));
  for (const {key, text, lang: of} of [...found.keyed, ...found.labels]) {
    expect(`${key}: ${JSON.stringify(text)} in lang ${of}`, text === say(lang, key) && of === lang);
  }
  // Each control's name, from its parts: what it does, which program, its key.
  const named = {
    interrupt: (bits) => say(lang, 'stop') + say(lang, `stopWhich${bits}`) + ' (Ctrl-C)',
    end: (bits) => say(lang, 'end') + say(lang, `endWhich${bits}`) + ' (Ctrl-D)',
    again: (bits) => say(lang, 'again') + say(lang, `againWhich${bits}`) + say(lang, 'againAfter'),
  };
  for (const {control, text, bits} of found.controls) {
    expect(`the ${bits}-bit ${control} control says ${JSON.stringify(text)}`, text === named[control](bits));
  }
  for (const {lang: of, wanted} of found.explained) expect(`a ${wanted} explanation shown in ${lang}`, wanted === lang && of === lang);
  const pageText = (entry, where) => {
    // A text of the page, in the page's language, and not in the other.
    const value = texts[lang][entry.key];
    expect(`${where}: ${entry.key} in lang ${entry.lang}`, entry.key in texts[lang] && entry.lang === lang);
    if (typeof value === 'string') expect(`${where}: ${JSON.stringify(entry.text)} is not ${entry.key}`, entry.text === value);
    if (texts[other][entry.key] !== value && typeof value === 'string') {
      expect(`${where}: ${JSON.stringify(entry.text)} is the other language's`, entry.text !== texts[other][entry.key]);
    }
  };
  for (const line of found.lines) {
    if (line.note || line.key) pageText(line, 'a note');
    else expect(`a program line ${JSON.stringify(line.text.slice(0, 40))} in lang ${line.lang}`, line.lang === 'pl');
  }
  for (const state of found.states) {
    if (!state.key) continue;
    pageText(state, 'a state');
    expect(`a state: ${JSON.stringify(state.text)} is not ${state.key}`, state.text === stateTexts[lang][state.key]);
  }
  for (const entry of found.heard) {
    if (entry.key) pageText(entry, 'the live region');
    else expect(`the live region's program lines in lang ${entry.lang}`, entry.lang === 'pl');
  }
  if (problems.length) throw new Error(`in ${lang}: ${problems.join('; ')}`);
}

// Every line on a screen is one of `lines`, whole (the last one, not
// ended, may be the start of one).
function expectWholeLines(text, lines) {
  const all = text.split('\n');
  const last = all.pop();
  const cut = all.find((line) => !lines.includes(line));
  if (cut !== undefined) throw new Error(`a line cut or unknown: ${JSON.stringify(cut)}`);
  if (!lines.some((line) => line.startsWith(last)) && !lines.includes(last)) {
    throw new Error(`the last line is ${JSON.stringify(last)}`);
  }
}

// The first prompt of each pane, or, where the engine lacks what the 64-bit
// program needs, that pane saying so.
async function expectLoaded(page, engine) {
  await expectSettled(page, 'wasm32', prompt);
  if (runs64[engine]) {
    await expectSettled(page, 'wasm64', prompt);
    return;
  }
  const text = await waitUntil(() => transcript(page, 'wasm64'), (value) => value.length > 0, 'a 64-bit note');
  const lang = await page.evaluate(() => document.documentElement.lang);
  const expected = standIn(lang);
  if (text !== expected || lacks64.some((name) => !text.includes(name))) {
    throw new Error(`64-bit pane holds ${JSON.stringify(text)}, expected ${JSON.stringify(expected)}`);
  }
}

// The 64-bit pane where the engine cannot run it: what it lacks, then
// the recorded run (web/recorded.js), marked as recorded.
const standIn = (lang) => say(lang, 'unsupportedNote', 64, ['lacksMemory64', 'lacksJspi'].map((key) => say(lang, key))) +
  say(lang, 'recordedNote', recorded.browser, recorded.date) + recorded.dialogue.map(([, text]) => text).join('') +
  say(lang, 'exitNote', recorded.status);

// Opens url in page, watched (watchPage): before its scripts where the
// engine lets the test, else (WebKitGTK) straight after the load.
async function open(page, engine, url) {
  await page.goto(url);
  if (engine === 'webkit') await page.evaluate(watchPage);
}

const kMiBText = 1024 * 1024;
// A paste of text at once, as Ctrl-V gives it: a paste event carrying it.
// Where a made paste event carries no data (Firefox), an insertText, as
// an input method gives text.
const paste = (page, text) => page.evaluate((pasted) => {
  const clipboardData = new DataTransfer();
  clipboardData.setData('text/plain', pasted);
  const event = new ClipboardEvent('paste', {clipboardData, bubbles: true, cancelable: true});
  if (event.clipboardData?.getData('text/plain') === pasted) document.activeElement.dispatchEvent(event);
  else document.execCommand('insertText', false, pasted);
}, text);

async function originChecks(browser, engine, origin) {
  const name = `${engine} ${origin.name}`;
  const page = await browser.newPage({init: watchPage});
  const has64 = runs64[engine];

  await check(`${name}: both panes show the prompt as the page loads${has64 ? '' : ', the 64-bit one what it lacks'}`,
              async () => {
                await open(page, engine, origin.url);
                await expectLoaded(page, engine);
                await expectState(page, 'wasm32', 'en', 'running');
                await expectControls(page, 'wasm32', 'waiting');
                if (has64) {
                  await expectState(page, 'wasm64', 'en', 'running');
                  await expectControls(page, 'wasm64', 'waiting');
                } else {
                  await expectState(page, 'wasm64', 'en', 'unsupported');
                  await expectControls(page, 'wasm64', 'unsupported');
                }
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

  await check(`${name}: the Content-Security-Policy is in force: an inline script is refused`, async () => {
    const errors = page.errors.length;
    const refused = await page.evaluate(() => new Promise((done) => {
      const before = window.__violations.length;
      const script = document.createElement('script');
      script.textContent = 'window.__inlineRan = true;';
      document.head.append(script);
      setTimeout(() => {
        const found = window.__violations.splice(before);
        done({ran: Boolean(window.__inlineRan), found});
      }, 200);
    }));
    // The engine may log the refusal as an error: it is the test's own.
    await sleep(kPoll);
    page.errors.splice(errors);
    if (refused.ran || !refused.found.some((violation) => violation.startsWith('script-src'))) {
      throw new Error(`an inline script: ${JSON.stringify(refused)}`);
    }
  });

  if (origin.first) {
    await check(`${name}: no accessibility problem on the loaded page (axe-core)`, () => accessibilityProblems(page));
    // Firefox's WebDriver BiDi gives no accessibility tree; WebKitGTK's
    // WebDriver gives each element's role only.
    const told = {chromium: 'role, politeness, relevance and atomicity', webkit: 'role'}[engine];
    if (told) {
      await check(`${name}: each live region's ${told}, as the accessibility tree has them`, async () => {
        const problems = await liveRegionProblems(page);
        if (problems.length) throw new Error(problems.join('\n'));
      });
    } else {
      console.log(`# ${name}: no accessibility tree to read the live regions from`);
    }
  }

  await check(`${name}: 32-bit pane: the count, then the failure line, exit status 0; the controls follow`, async () => {
    await typeLine(page, 'wasm32', '3');
    await expectTranscript(page, 'wasm32', prompt + '3\n' + failure + exitLine(0));
    await expectState(page, 'wasm32', 'en', 'exited');
    // Heard: the failure line, then the end of the run.
    await expectLastHeard(page, 'wasm32', 'en', say('en', 'exited', 0));
    const entries = await heard(page, 'wasm32');
    if (!entries.some((entry) => entry.text.includes(failure.trim()) && entry.lang === 'pl')) {
      throw new Error(`the live region did not read out the failure line: ${JSON.stringify(entries)}`);
    }
    await expectControls(page, 'wasm32', 'exited');
    // Typed into after its end: once, how to start it again.
    await page.type('5\n6\n');
    await expectSettled(page, 'wasm32', prompt + '3\n' + failure + exitLine(0) + say('en', 'endedNote'));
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
      const lines = () => page.evaluate((selector) => Number(document.querySelector(selector).dataset.lines || 0),
                                        pane('wasm64'));
      const floodLines = [prompt.trim(), hugeCount, numberLine.slice(0, -1), '^C', say('en', 'interruptNote')];
      await check(`${name}: a flood: a bounded screen of whole lines, announced once, Ctrl-D ends only the input, Ctrl-C its Worker`, async () => {
        await runAgain(page, 'wasm64');
        await expectSettled(page, 'wasm64', prompt);
        await typeLine(page, 'wasm64', hugeCount);
        await waitUntil(lines, (count) => count > kFloodLines, `over ${kFloodLines} lines written`);
        const shown = await waitUntil(() => transcript(page, 'wasm64'), (text) => text.endsWith(numberLine.repeat(10)),
                                      'the pane shows the flood', 2000);
        if (shown.length > kScreenBound) throw new Error(`the pane holds ${shown.length} characters`);
        expectWholeLines(shown, floodLines);
        // Heard: once that it floods, and how to stop it, with why the
        // block was granted; then nothing new for a while.
        // (Where the count is typed over a second after the prompt, as on a
        // busy machine, the prompt is heard first, and then the flood.)
        const started = say('en', 'floodStart', 0).split(':')[0];
        const start = await waitUntil(() => heard(page, 'wasm64'), (entries) => entries[0]?.text.startsWith(started),
                                      'the live region says that the program floods', kAnnounceWait);
        if (start.length !== 2 || start.some((entry) => entry.lang !== 'en') ||
            !start[1].text.startsWith(say('en', 'memoryHeardGranted', 4294967292, 0, 0).split(':')[0])) {
          throw new Error(`the live region says ${JSON.stringify(start)}`);
        }
        await sleep(kFloodQuiet);
        const later = await heard(page, 'wasm64');
        if (JSON.stringify(later) !== JSON.stringify(start)) throw new Error(`and then ${JSON.stringify(later)}`);
        // Ctrl-D ends an input the flood never reads: End input can act no more, Stop still can.
        await expectControls(page, 'wasm64', 'flood');
        await page.press('d', {ctrl: true});
        await expectControls(page, 'wasm64', 'floodInputEnded');
        // The state line still counts the flood's lines.
        const counting = say('en', 'flooding', 0).split('0')[0];
        await waitUntil(() => stateOf(page, 'wasm64'), (shown) => shown.startsWith(counting),
                        `the wasm64 state says ${JSON.stringify(counting)}… after End input`, 2000);
        const flooding = (await workers(page)).length - 1;
        await page.press('c', {ctrl: true});
        const stopped = await waitUntil(() => transcript(page, 'wasm64'), (text) => text.endsWith(interrupted()),
                                        'the pane ends with ^C', 2000);
        await expectLastHeard(page, 'wasm64', 'en', say('en', 'interrupted'));
        await expectWorkerGone(page, flooding);
        if (await transcript(page, 'wasm64') !== stopped) throw new Error('output went on after Ctrl-C');
        expectWholeLines(stopped, floodLines);
        await expectState(page, 'wasm64', 'en', 'interrupted');
        await expectLastHeard(page, 'wasm64', 'en', say('en', 'interrupted'), 0);
        await expectControls(page, 'wasm64', 'interrupted');
      });

      await check(`${name}: PageUp scrolls back through the output, PageDown forward`, async () => {
        const scrolled = () => page.evaluate((selector) => document.querySelector(selector).scrollTop, pane('wasm64'));
        const bottom = await scrolled();
        await page.click(pane('wasm64'));
        await page.press('PageUp');
        const up = await waitUntil(scrolled, (top) => top < bottom, 'PageUp scrolls up', 2000);
        await page.press('PageUp');
        const further = await waitUntil(scrolled, (top) => top < up, 'PageUp again scrolls further up', 2000);
        await page.press('PageDown');
        await waitUntil(scrolled, (top) => top > further, 'PageDown scrolls down', 2000);
      });

      await check(`${name}: Run again during a flood leaves only the new prompt`, async () => {
        await runAgain(page, 'wasm64');
        await expectSettled(page, 'wasm64', prompt);
        await typeLine(page, 'wasm64', hugeCount);
        await waitUntil(lines, (count) => count > kFloodLines, `over ${kFloodLines} lines written`);
        const flooding = (await workers(page)).length - 1;
        await runAgain(page, 'wasm64');
        await expectSettled(page, 'wasm64', prompt);
        await expectWorkerGone(page, flooding);
        // The live region is emptied at once, then says the new prompt
        // (within a second): nothing of the flood, at any look.
        await waitUntil(() => heard(page, 'wasm64'), (entries) => {
          if (entries.some((entry) => entry.text !== prompt)) throw new Error(`the live region says ${JSON.stringify(entries)}`);
          return entries.length === 1;
        }, 'the live region says the new prompt alone', kWait);
      });

      await check(`${name}: 64-bit pane: lines inserted without key events reach the program`, async () => {
        await page.click(pane('wasm64'));
        await insertText(page, '2\n5\n');
        await expectSettled(page, 'wasm64', prompt + '2\n5\n' + numberLine.repeat(2));
        await insertText(page, '6');
        await page.type('\n');
        await expectTranscript(page, 'wasm64', prompt + '2\n5\n' + numberLine.repeat(2) + '6\n' + exitLine(0));
      });

      await check(`${name}: 64-bit pane: a 1 MiB paste, echoed in part, reaches the program whole`, async () => {
        await runAgain(page, 'wasm64');
        await expectSettled(page, 'wasm64', prompt);
        await page.click(pane('wasm64'));
        // The count at its start, a number at its end: both are read.
        await paste(page, '2' + ' '.repeat(kMiBText - 2) + '8');
        const echoed = await transcript(page, 'wasm64');
        if (echoed.length > kScreenBound) throw new Error(`the pane holds ${echoed.length} characters`);
        await page.type('\n');
        // The screen shows the end of the pasted line; the two number
        // lines show the count was read.
        const sent = prompt + '…' + ' '.repeat(126) + '8\n';
        await expectSettled(page, 'wasm64', sent + numberLine.repeat(2));
        await typeLine(page, 'wasm64', '3');
        await expectTranscript(page, 'wasm64', sent + numberLine.repeat(2) + '3\n' + exitLine(0));
      });
    }
  }

  if (origin.first && !has64) {
    await check(`${name}: 32-bit pane: a 1 MiB paste, echoed in part, is sent`, async () => {
      await runAgain(page, 'wasm32');
      await expectSettled(page, 'wasm32', prompt);
      await page.click(pane('wasm32'));
      await paste(page, '7'.repeat(kMiBText));
      const echoed = await transcript(page, 'wasm32');
      if (echoed.length > kScreenBound) throw new Error(`the pane holds ${echoed.length} characters`);
      await page.type('\n');
      await expectTranscript(page, 'wasm32', prompt + '…' + '7'.repeat(127) + '\n' + failure + exitLine(0));
    });
  }

  await check(`${name}: 32-bit pane run again, during a run and after it: a fresh transcript`, async () => {
    await runAgain(page, 'wasm32');
    await expectSettled(page, 'wasm32', prompt);
    await typeLine(page, 'wasm32', '');
    await page.type('12');
    await expectSettled(page, 'wasm32', prompt + '\n12');
    const waiting = (await workers(page)).length - 1;
    await runAgain(page, 'wasm32');
    await expectSettled(page, 'wasm32', prompt);
    await expectWorkerGone(page, waiting);
    await typeLine(page, 'wasm32', '1');
    await expectTranscript(page, 'wasm32', prompt + '1\n' + failure + exitLine(0));
  });

  await check(`${name}: 32-bit pane: text without key events, then Stop ends the waiting program and its Worker`, async () => {
    await runAgain(page, 'wasm32');
    await expectSettled(page, 'wasm32', prompt);
    await page.click(pane('wasm32'));
    await insertText(page, '12');
    await expectSettled(page, 'wasm32', prompt + '12');
    const waiting = (await workers(page)).length - 1;
    await page.click(`${pane('wasm32')} ~ .controls [data-control="interrupt"]`);
    await expectSettled(page, 'wasm32', prompt + '12^C\n' + say('en', 'interruptNote'));
    await expectWorkerGone(page, waiting);
    await expectLastHeard(page, 'wasm32', 'en', say('en', 'stopped'));
  });

  await check(`${name}: a composition shows at the cursor as it is composed, and is typed when committed`, async () => {
    await runAgain(page, 'wasm32');
    await expectSettled(page, 'wasm32', prompt);
    await page.click(pane('wasm32'));
    const composed = (selector) => {
      const cursor = document.querySelector(`${selector} .cursor`);
      return {before: cursor.previousSibling.textContent, line: cursor.parentNode.textContent};
    };
    // As an input method gives it: the text is in the textarea meanwhile.
    await page.evaluate(() => {
      const input = document.activeElement;
      input.dispatchEvent(new CompositionEvent('compositionstart', {data: ''}));
      input.value = '4';
      input.dispatchEvent(new CompositionEvent('compositionupdate', {data: '4'}));
      input.dispatchEvent(new InputEvent('input', {data: '4', inputType: 'insertCompositionText', isComposing: true}));
    });
    await waitUntil(() => page.evaluate(composed, pane('wasm32')), (found) => found.before === '4',
                    'the composed text at the cursor', 2000);
    await page.evaluate(() => {
      const input = document.activeElement;
      input.dispatchEvent(new CompositionEvent('compositionend', {data: '4'}));
    });
    await expectSettled(page, 'wasm32', prompt + '4');
    const after = await page.evaluate(composed, pane('wasm32'));
    if (after.before !== '') throw new Error(`still composing: ${JSON.stringify(after)}`);
    await page.type('\n');
    await expectTranscript(page, 'wasm32', prompt + '4\n' + failure + exitLine(0));
  });

  if (origin.first) {
    await check(`${name}: no accessibility problem after a dialogue (axe-core)`, () => accessibilityProblems(page));
    await page.screenshot(join(work, `${engine}-page.png`));
  }

  await check(`${name}: no script error, no Content-Security-Policy violation`, async () => {
    const errors = [...page.errors, ...await page.evaluate(() => [...(window.__errors || []),
                                                                    ...window.__violations.map((v) => `CSP: ${v}`)])];
    if (errors.length) throw new Error(errors.join('\n'));
  });
  await page.close();
}

// English, a run ended, a switch to Polish and back; the choice kept
// across loads.
async function switchLanguages(page, engine, base) {
  await page.goto(`${base}/index.html`);
  await page.evaluate(() => localStorage.clear());
  await page.goto(`${base}/index.html`);
  await expectLoaded(page, engine);
  await languageProblems(page, 'en');
  // A run ended in English, its note and what was heard then switch.
  await typeLine(page, 'wasm32', '1');
  await expectTranscript(page, 'wasm32', prompt + '1\n' + failure + exitLine(0));
  await expectLastHeard(page, 'wasm32', 'en', say('en', 'exited', 0));
  await page.click('[data-language="pl"]');
  await expectTranscript(page, 'wasm32', prompt + '1\n' + failure + say('pl', 'exitNote', 0));
  if ((await heard(page, 'wasm32')).length) throw new Error('the live region still holds what it said in English');
  await expectState(page, 'wasm32', 'pl', 'exited');
  if (!runs64[engine]) {
    await expectTranscript(page, 'wasm64', standIn('pl'), 0);
    await expectState(page, 'wasm64', 'pl', 'unsupported');
  }
  await languageProblems(page, 'pl');
  const polish = await page.evaluate(() => document.querySelector('.about[lang="pl"]').textContent);
  if (!polish.includes('podać')) throw new Error('the Polish text lacks its letters');
  await page.goto(`${base}/index.html`);
  await expectLoaded(page, engine);
  await languageProblems(page, 'pl');
  await page.click('[data-language="en"]');
  await page.goto(`${base}/index.html`);
  await expectLoaded(page, engine);
  await languageProblems(page, 'en');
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
      for (const program of ['wasm32', 'wasm64']) {
        await expectState(page, program, 'en', 'loading', 0);
        await expectControls(page, program, 'loading');
      }
      await typeLine(page, 'wasm32', '2');
      // Echoed as typed, read once the program runs.
      await expectTranscript(page, 'wasm32', prompt + '2\n' + failure + exitLine(0), kSlowMs + kWait);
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

  await check(`${name}: Polski and English switch every text the page wrote, and the choice is kept`, async () => {
    const page = await browser.newPage({languages: ['en-GB', 'en']});
    try {
      await switchLanguages(page, engine, base);
    } finally {
      await page.evaluate(() => localStorage.clear());
      await page.close();
    }
  });

  await check(`${name}: without the programs' files, or with one that does not start, each pane says which file and why; Run again loads them`, async () => {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(join(bare, 'index.html')).href);
    const programs = runs64[engine] ? ['wasm32', 'wasm64'] : ['wasm32'];
    for (const program of programs) {
      const note = say('en', 'missingNote', `number-entry-${program}.js`);
      await expectTranscript(page, program, note);
      await expectState(page, program, 'en', 'loadFailed');
      await expectControls(page, program, 'loadFailed');
      await expectLastHeard(page, program, 'en', note);
    }
    await page.click('[data-language="pl"]');
    await expectTranscript(page, 'wasm32', say('pl', 'missingNote', 'number-entry-wasm32.js'), 0);
    await expectState(page, 'wasm32', 'pl', 'loadFailed');
    await page.click('[data-language="en"]');
    try {
      // A program file whose module does not start: said with its error.
      writeFileSync(join(bare, 'number-entry-wasm32.js'),
                    "var NumberEntryWasm32 = function () { return Promise.reject(new Error('not a module')); };\n");
      await runAgain(page, 'wasm32');
      await expectTranscript(page, 'wasm32', say('en', 'compileNote', 'number-entry-wasm32.js', 'Error: not a module'));
      await expectState(page, 'wasm32', 'en', 'notStarted');
      await expectControls(page, 'wasm32', 'notStarted');
      for (const program of ['wasm32', 'wasm64']) {
        cpSync(join(root, `number-entry-${program}.js`), join(bare, `number-entry-${program}.js`));
      }
      for (const program of programs) {
        await runAgain(page, program);
        await expectSettled(page, program, prompt);
      }
    } finally {
      for (const program of ['wasm32', 'wasm64']) rmSync(join(bare, `number-entry-${program}.js`), {force: true});
    }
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
        await expectState(page, 'wasm64', 'en', 'unsupported');
        await expectControls(page, 'wasm64', 'unsupported');
        try {
          await page.click('[data-language="pl"]');
          await expectState(page, 'wasm64', 'pl', 'unsupported');
        } finally {
          await page.evaluate(() => localStorage.clear());
          await page.close();
        }
      });
    }
  }

  if (engine !== 'webkit') {
    // WebDriver classic cannot set the browser's languages before a load.
    await check(`${name}: a first visit follows the browser's language`, async () => {
      const page = await browser.newPage({languages: ['pl-PL', 'pl', 'en']});
      await page.goto(`${base}/slow/index.html`);
      const lang = await page.evaluate(() => document.documentElement.lang);
      if (lang !== 'pl') throw new Error(`lang ${lang}`);
      // Its first state lines, while the programs load, in Polish too.
      for (const program of ['wasm32', 'wasm64']) await expectState(page, program, 'pl', 'loading', 0);
      await page.close();
    });
  }

  await memoryPictureChecks({browser, engine, base, root, work, check, say});

  // MiniBrowser's window is no narrower than 447 px.
  if (engine === 'webkit') console.log(`# ${name}: no phone sizes, its window is at least 447 px wide`);
  if (engine !== 'webkit' && !emulatesPhones[engine]) {
    console.log(`# ${name}: phone sizes as windows only, without mobile emulation (the viewport tag unread)`);
  }
  for (const [width, height] of engine === 'webkit' ? [] : kPhones) {
    for (const lang of ['en', 'pl']) {
      // As a phone lays it out where the engine can (its viewport tag
      // read), else in a window of the phone's size.
      const mobile = emulatesPhones[engine];
      const as = mobile ? 'a phone' : 'a window';
      await check(`${name}: ${as} of ${width}x${height}, ${lang}: a terminal and its prompt on the first screen, nothing wider`, async () => {
        const page = await browser.newPage({width, height, mobile});
        await page.goto(`${base}/index.html`);
        await expectLoaded(page, engine);
        await page.click(`[data-language="${lang}"]`);
        try {
          await phoneScreen(page, engine, width, height, lang);
        } finally {
          await page.evaluate(() => localStorage.clear());
          await page.close();
        }
      });
    }
  }
}

// The README's picture of the page, and the words it shows, kept in it.
const picture = fileURLToPath(new URL('../../doc/page.png', import.meta.url));

// The page shows the words of its picture, in the picture's dialogue and
// window (page-picture.mjs); else the picture is out of date.
async function pictureChecks(browser, url) {
  await check(`${browser.engine}: the page shows the words of doc/page.png (bash scripts/page-picture makes it anew)`, async () => {
    const pictured = pictureText(readFileSync(picture));
    if (pictured === undefined) throw new Error('doc/page.png keeps no text: it was not made by scripts/page-picture');
    const page = await browser.newPage(pictureSize);
    try {
      await showPictured(page, url);
      const shown = await visibleText(page);
      if (shown !== pictured) {
        const [was, is] = [pictured.split('\n'), shown.split('\n')];
        const at = was.findIndex((line, index) => line !== is[index]);
        throw new Error(`from line ${at + 1}, the picture shows\n  ${was.slice(at, at + 3).join('\n  ')}\n` +
                        `and the page\n  ${is.slice(at, at + 3).join('\n  ')}`);
      }
    } finally {
      await page.close();
    }
  });
}

// The first screen of a phone: the top of the 32-bit terminal and its
// prompt, and nothing wider than the screen.
async function phoneScreen(page, engine, width, height, lang) {
  const seen = await page.evaluate(() => ({
    page: document.documentElement.scrollWidth,
    view: document.documentElement.clientWidth,
    width: window.innerWidth,
    height: window.innerHeight,
    scale: window.visualViewport.scale,
    scrolled: window.scrollY,
    prompt: document.querySelector('[data-program="wasm32"] > div').getBoundingClientRect().bottom,
  }));
  if (seen.width !== width || seen.scale !== 1) {
    throw new Error(`the page is laid out ${seen.width} px wide at a scale of ${seen.scale} on a ${width} px screen`);
  }
  if (seen.page > seen.view) throw new Error(`the page is ${seen.page} px wide in ${seen.view}`);
  if (seen.scrolled || seen.prompt > seen.height) {
    throw new Error(`the first prompt ends at y = ${seen.prompt} in a ${seen.height} px screen (scrolled ${seen.scrolled})`);
  }
  if (width === kNarrow && lang === 'en') {
    await typeLine(page, 'wasm32', '4');
    await expectTranscript(page, 'wasm32', prompt + '4\n' + failure + exitLine(0));
  }
  await page.screenshot(join(work, `${engine}-${width}px-${lang}.png`), false);
}

const started = Date.now();
rmSync(work, {recursive: true, force: true});
mkdirSync(work, {recursive: true});
const unpacked = join(resolve(work), 'unpacked');
execFileSync('unzip', ['-q', resolve(zip), '-d', unpacked]);
const [folder] = readdirSync(unpacked);
const root = join(unpacked, folder);
texts = runInNewContext(`${readFileSync(join(root, 'texts.js'), 'utf8')}; window.numberEntryTexts`, {window: {}});
recorded = runInNewContext(`${readFileSync(join(root, 'recorded.js'), 'utf8')}; window.numberEntryRecorded`, {window: {}});
// The page without its programs' files.
const bare = join(resolve(work), 'without-programs');
cpSync(root, bare, {recursive: true, filter: (path) => !/number-entry-wasm\d+\.js$/.test(path)});
const server = await serve(root);
const base = `http://127.0.0.1:${server.address().port}`;
const origins = [
  {name: 'file://', url: pathToFileURL(join(root, 'index.html')).href, first: true},
  {name: 'http://127.0.0.1', url: `${base}/index.html`},
];

await memoryTextChecks({check, say});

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
      if (engine === 'chromium') await pictureChecks(browser, origins[0].url);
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
