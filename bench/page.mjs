// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// page.mjs ZIP [ENGINE...]: figures of the released web page, opened from
// its unpacked folder (file://), in Chromium, Firefox and WebKitGTK (or
// those named), through the browser test's drivers (tests/page, after
// `npm ci --prefix tests/page`). Prints, per engine:
//   - the time from navigation to both prompts (median of kLoads loads);
//   - the time from a key to the screen, with an empty line and with a
//     1 MiB line typed and not yet sent (medians of kKeys keys): from the
//     key's event to the first task after the frame that drew it, and to
//     the start of that frame;
//   - the longest task while a 1 MiB paste is taken, from the paste to
//     kPasteWatchMs after it, and the largest renderer's resident memory
//     before it and kPasteSettleMs after it: a paste event carrying it, as
//     Ctrl-V gives, and one insertText of it, as an input method gives;
//   - the lines a second that a flood of the 64-bit program writes
//     through its pane, over kFloodSeconds (FLOOD_SECONDS in the
//     environment; 60 by default) or until the program ends, if sooner,
//     and when it ended;
//   - the page's renderer process's resident memory when loaded, with the
//     64-bit block granted, each minute of the flood and at its end;
// and the zip's size. A benchmark, not a test: it asserts nothing.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readdirSync, rmSync, statSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {engines, launch} from '../tests/page/engines.mjs';

const [zip, ...chosen] = process.argv.slice(2);
if (!zip) {
  console.error(`usage: page.mjs ZIP [${engines.join('|')}...]`);
  process.exit(2);
}
const kLoads = 7;
const kKeys = 15;
const kLineBytes = 1024 * 1024;
const kFloodSeconds = Number(process.env.FLOOD_SECONDS || 60);
const kHugeCount = '99999999999';
const kWait = 20000;
const kMiB = 1024 * 1024;
const kSettleMs = 1000;  // before a look at memory
const kPasteWatchMs = 2000;
const kPasteSettleMs = 10000;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mib = (bytes) => `${(bytes / kMiB).toFixed(0)} MiB`;

async function waitFor(page, fn, arg) {
  for (const start = Date.now(); Date.now() - start < kWait; await sleep(20)) {
    if (await page.evaluate(fn, arg)) return;
  }
  throw new Error(`timed out waiting for ${fn}`);
}

const prompted = (program) => document.querySelector(`[data-program="${program}"]`).textContent
  .startsWith('Ile liczb chcesz podac?\n');
const runs64 = (page) => page.evaluate(() => document.querySelector('[data-program="wasm64"]').dataset.state !== 'unsupported');

// Milliseconds from navigation to the last of the panes' first lines.
async function loadTime(page, url) {
  await page.goto(url);
  await waitFor(page, () => ['wasm32', 'wasm64'].every((program) =>
    performance.getEntriesByName(`${program} shown`).length));
  return page.evaluate(() => Math.max(...['wasm32', 'wasm64'].map((program) =>
    performance.getEntriesByName(`${program} shown`)[0].startTime)));
}

// Installs a probe on a pane's input: each key's latency, from its event
// to the first task after the next frame, kept in window.keyLatencies.
function installKeyProbe(program) {
  const input = document.querySelector(`[data-program="${program}"] textarea`);
  window.keyLatencies = [];
  input.addEventListener('keydown', (event) => {
    const keyTime = event.timeStamp;
    // After the page's own handlers, whose frame comes first.
    setTimeout(() => requestAnimationFrame(() => {
      const drawn = performance.now() - keyTime;
      const channel = new MessageChannel();
      channel.port1.onmessage = () => window.keyLatencies.push({drawn, shown: performance.now() - keyTime});
      channel.port2.postMessage(null);
    }));
  });
}

async function keyLatency(page, program, pendingBytes) {
  await page.click(`[data-program="${program}"]`);
  if (pendingBytes) {
    await page.evaluate((bytes) => document.execCommand('insertText', false, '7'.repeat(bytes)), pendingBytes);
  }
  await page.evaluate(installKeyProbe, program);
  for (let i = 0; i < kKeys; i++) {
    await page.type('1');
    await waitFor(page, (count) => window.keyLatencies.length >= count, i + 1);
  }
  const latencies = await page.evaluate(() => window.keyLatencies);
  return `${median(latencies.map((l) => l.shown)).toFixed(1)} ms to the screen, ` +
         `${median(latencies.map((l) => l.drawn)).toFixed(1)} ms to the frame that draws it (medians of ${kKeys})`;
}

// Gives the 32-bit input 1 MiB: as a paste event, as Ctrl-V gives, or
// as one insertText, as an input method gives.
function insert(how, bytes) {
  const text = '7'.repeat(bytes);
  if (how === 'insertText') {
    document.execCommand('insertText', false, text);
    return;
  }
  const clipboardData = new DataTransfer();
  clipboardData.setData('text/plain', text);
  document.activeElement.dispatchEvent(new ClipboardEvent('paste', {clipboardData, bubbles: true, cancelable: true}));
}

// The longest gap between the page's tasks, from the insertion to
// kPasteWatchMs after it: a chain of message tasks runs meanwhile, so that
// any gap is a task of the page's own.
async function longestTask(page, how) {
  await page.click('[data-program="wasm32"]');
  return page.evaluate((how, bytes, watchMs) => new Promise((done) => {
    const channel = new MessageChannel();
    const start = performance.now();
    let last = start;
    let most = 0;
    channel.port1.onmessage = () => {
      const now = performance.now();
      most = Math.max(most, now - last);
      last = now;
      if (now - start < watchMs) channel.port2.postMessage(null);
      else done(most);
    };
    channel.port2.postMessage(null);
    setTimeout(() => {
      const begun = performance.now();
      window.insert(how, bytes);
      most = Math.max(most, performance.now() - begun);
    });
  }), how, kLineBytes, kPasteWatchMs);
}

// The largest renderer before the insertion and kPasteSettleMs after it
// (without the probe above, whose own garbage would count).
async function pasteMemory(browser, page, how) {
  await page.click('[data-program="wasm32"]');
  await sleep(kSettleMs);
  const before = (await browser.rendererMemory()).largest;
  await page.evaluate((how, bytes) => window.insert(how, bytes), how, kLineBytes);
  await sleep(kPasteSettleMs);
  return {before, after: (await browser.rendererMemory()).largest};
}

// Each part on a fresh page, so that one part's garbage does not count
// in the next one's memory.
async function benchmark(engine, url) {
  const browser = await launch(engine);
  const figures = {engine: browser.version};
  const onPage = async (body) => {
    const page = await browser.newPage();
    try {
      await body(page);
    } finally {
      await page.close();
    }
  };
  let has64 = false;
  try {
    await onPage(async (page) => {
      const loads = [];
      for (let i = 0; i < kLoads; i++) loads.push(await loadTime(page, url));
      figures['navigation to both prompts'] = `${median(loads).toFixed(0)} ms (median of ${kLoads})`;
    });

    await onPage(async (page) => {
      await page.goto(url);
      await waitFor(page, prompted, 'wasm32');
      has64 = await runs64(page);
      if (has64) await waitFor(page, prompted, 'wasm64');
      await sleep(kSettleMs);
      figures['renderer memory, loaded'] = mib((await browser.rendererMemory()).largest);
      if (has64) {
        await page.click('[data-program="wasm64"]');
        await page.type('3\n');
        await waitFor(page, () => document.querySelector('[data-program="wasm64"]').textContent.includes('podales'));
        await sleep(kSettleMs);
        figures['renderer memory, 64-bit block granted'] = mib((await browser.rendererMemory()).largest);
      }
    });

    await onPage(async (page) => {
      for (const [name, bytes] of [['empty line', 0], ['1 MiB line pending', kLineBytes]]) {
        await page.goto(url);
        await waitFor(page, prompted, 'wasm32');
        figures[`key, ${name}`] = await keyLatency(page, 'wasm32', bytes);
      }
    });

    for (const how of ['paste', 'insertText']) {
      const onPrompt = (body) => onPage(async (page) => {
        await page.goto(url);
        await waitFor(page, prompted, 'wasm32');
        await page.run(`window.insert = ${insert};`);
        await body(page);
      });
      await onPrompt(async (page) => {
        figures[`1 MiB ${how}: longest task`] = `${(await longestTask(page, how)).toFixed(0)} ms`;
      });
      await onPrompt(async (page) => {
        const {before, after} = await pasteMemory(browser, page, how);
        figures[`1 MiB ${how}: renderer memory before, 10 s after`] = `${mib(before)}, ${mib(after)}`;
      });
    }

    if (!has64) {
      figures['flood'] = 'none: no 64-bit program in this engine';
      return figures;
    }
    await onPage(async (page) => {
      await page.goto(url);
      await waitFor(page, prompted, 'wasm64');
      await page.click('[data-program="wasm64"]');
      await page.type(`${kHugeCount}\n`);
      const pane = () => page.evaluate(() => {
        const element = document.querySelector('[data-program="wasm64"]');
        return {lines: Number(element.dataset.lines || 0), exited: element.dataset.state === 'exited'};
      });
      await waitFor(page, () => Number(document.querySelector('[data-program="wasm64"]').dataset.lines || 0) > 0);
      const first = {lines: (await pane()).lines, at: Date.now()};
      // Looked at each second, so that the flood's end is known to within one.
      const minutes = [];
      let last = first;
      for (let second = 1; second <= kFloodSeconds && !last.exited; second++) {
        await sleep(first.at + second * 1000 - Date.now());
        last = {...(await pane()), at: Date.now()};
        if (second === 30 && !last.exited) {
          // How long the page takes to answer a script call in the flood.
          const asked = Date.now();
          await page.evaluate(() => 0);
          figures['a script call answered during the flood'] = `${Date.now() - asked} ms`;
        }
        if (second % 60 === 0 && !last.exited) {
          minutes.push(mib((await browser.rendererMemory()).largest).replace(' MiB', ''));
          console.error(`${engine} minute ${second / 60}: ${minutes.at(-1)} MiB`);
        }
      }
      const rate = (last.lines - first.lines) / ((last.at - first.at) / 1000);
      figures['flood, lines a second'] = Math.round(rate).toLocaleString('en');
      if (last.exited) {
        figures['flood, from its first lines to its end'] = `${((last.at - first.at) / 1000).toFixed(0)} s`;
        figures['renderer memory, as the flood ended'] = mib((await browser.rendererMemory()).largest);
      } else {
        figures[`renderer memory, after ${kFloodSeconds} s of flood`] = mib((await browser.rendererMemory()).largest);
      }
      if (minutes.length) figures['renderer memory at each minute of the flood (MiB)'] = minutes.join(', ');
      if (!last.exited) await page.press('c', {ctrl: true});
    });
  } finally {
    await browser.close();
  }
  return figures;
}

const work = mkdtempSync(join(tmpdir(), 'number-entry-page-'));
try {
  execFileSync('unzip', ['-q', zip, '-d', work]);
  const [folder] = readdirSync(work);
  const url = pathToFileURL(join(work, folder, 'index.html')).href;
  console.log(`zip: ${(statSync(zip).size / 1000).toFixed(0)} KB (${statSync(zip).size} bytes)`);
  for (const engine of chosen.length ? chosen : engines) {
    const figures = await benchmark(engine, url);
    console.log(`${engine}:`);
    for (const [name, value] of Object.entries(figures)) console.log(`  ${name}: ${value}`);
  }
} finally {
  rmSync(work, {recursive: true, force: true});
}
