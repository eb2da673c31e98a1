// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// orca-drive.mjs URL TREE: the page in a Firefox on the display, as Orca
// hears it (orca-session.sh): the prompts; Tab pressed on the display's
// keyboard (xdotool), as a person presses it, from the top of the page to
// the 32-bit terminal and its Stop button; 1 to the 32-bit program (refused); 2 to the 64-bit
// one (a number line), and then what the accessibility bus exposes of
// the two memory pictures, into TREE (atspi-text.py); a flood, then Stop;
// last a switch to Polish. Each step waits for the page's live region,
// then a moment for Orca to speak it.
import {execFileSync} from 'node:child_process';
import {writeFileSync} from 'node:fs';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const [url, tree] = process.argv.slice(2);
const kTabs = 12;     // Tab presses at most from the top of the page to the 32-bit terminal
const kSpoken = 600;  // ms for Orca to take a live region's entry
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const browser = await puppeteer.launch({browser: 'firefox', protocol: 'webDriverBiDi', headless: false,
                                        executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr'});
try {
  const [page] = await browser.pages();
  await page.goto(url);
  const said = (program, text) => page.waitForFunction((name, wanted) =>
    document.querySelector(`[data-program="${name}"]`).closest('section').querySelector('.announcer')
      .textContent.includes(wanted), {timeout: 20000}, program, text);
  const step = async (program, keys, heard) => {
    await page.click(`[data-program="${program}"]`);
    await page.keyboard.type(keys);
    await said(program, heard);
    await sleep(kSpoken);
  };
  await said('wasm32', 'Ile liczb');
  await said('wasm64', 'Ile liczb');
  await sleep(kSpoken);
  // Real key events, from the top of the page: the X input focus on
  // Firefox's window, then Tab until the 32-bit terminal has the focus.
  const window = execFileSync('xdotool', ['search', '--sync', '--onlyvisible', '--class', 'firefox'], {encoding: 'utf8'})
    .trim().split('\n').at(-1);
  execFileSync('xdotool', ['windowfocus', '--sync', window]);
  await page.evaluate(() => document.activeElement?.blur());
  const focused = () => page.evaluate(() => document.activeElement?.closest('[data-program]')?.dataset.program || '');
  for (let tab = 0; tab < kTabs && await focused() !== 'wasm32'; tab++) {
    execFileSync('xdotool', ['key', '--window', window, 'Tab']);
    await sleep(kSpoken);
  }
  if (await focused() !== 'wasm32') throw new Error(`${kTabs} presses of Tab did not reach the 32-bit terminal`);
  await sleep(kSpoken);
  // And on to the first of its controls.
  execFileSync('xdotool', ['key', '--window', window, 'Tab']);
  await sleep(kSpoken);
  await step('wasm32', '1\n', 'Exited');
  await step('wasm64', '2\n', 'podales');
  const pictures = ['Memory of the 32-bit program', 'Memory of the 64-bit program'];
  const atspi = fileURLToPath(new URL('atspi-text.py', import.meta.url));
  writeFileSync(tree, execFileSync('/usr/bin/python3', [atspi, 'Firefox', ...pictures], {encoding: 'utf8'}));
  await page.click('[data-program="wasm64"] ~ .controls [data-control="again"]');
  await said('wasm64', 'Ile liczb');
  await step('wasm64', '99999999999\n', 'writing fast');
  await page.click('[data-program="wasm64"] ~ .controls [data-control="interrupt"]');
  await said('wasm64', 'Stop button');
  await sleep(kSpoken);
  await page.click('[data-language="pl"]');
  await sleep(2 * kSpoken);
  await page.evaluate(() => localStorage.clear());
} finally {
  await browser.close();
}
