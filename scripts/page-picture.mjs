// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// page-picture.mjs ZIP: makes doc/page.png, the README's picture of the
// page, from the web zip ZIP in Chromium, as a visitor sees it: the page
// opened from its folder, 1100 by 760 pixels, in English; 3 typed into the
// 32-bit terminal, which refuses the block and ends, and 3, 10 and -4 into
// the 64-bit one, which waits for the third number. Beside it,
// doc/page.txt: the page's own texts that the picture shows, one a line,
// which check-documents finds in the page's texts, so that a text changed
// since the picture was made fails until it is made again.
// Needs the browser test's packages: npm ci --prefix tests/release/browser.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';
import {launch} from '../tests/release/browser/engines.mjs';

const [zip] = process.argv.slice(2);
if (!zip) {
  console.error('usage: page-picture.mjs ZIP');
  process.exit(2);
}
const root = resolve(new URL('..', import.meta.url).pathname);
const work = mkdtempSync(join(tmpdir(), 'page-picture-'));
execFileSync('unzip', ['-q', resolve(zip), '-d', work]);
const [folder] = readdirSync(work);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const pane = (program) => `[data-program="${program}"]`;
const prompt = 'Ile liczb chcesz podac?\n';
const numberLine = 'podales nast. liczbe \n';

// Waits until the pane's text ends with `ending`.
async function waitFor(page, program, ending) {
  for (const start = Date.now(); Date.now() - start < 30000; await sleep(100)) {
    const text = await page.evaluate((selector) => document.querySelector(selector).textContent, pane(program));
    if (text.endsWith(ending)) return;
  }
  throw new Error(`${program} pane never showed ${JSON.stringify(ending)}`);
}

const browser = await launch('chromium');
try {
  const page = await browser.newPage({width: 1100, height: 760, languages: ['en']});
  await page.goto(pathToFileURL(join(work, folder, 'index.html')).href);
  await waitFor(page, 'wasm32', prompt);
  await waitFor(page, 'wasm64', prompt);
  await page.click(pane('wasm32'));
  await page.type('3\n');
  await waitFor(page, 'wasm32', 'Nie moglem przydzielic pamieci\n[exit status 0]');
  await page.click(pane('wasm64'));
  for (const number of ['3', '10', '-4']) {
    await page.type(number + '\n');
    await sleep(200);
  }
  await waitFor(page, 'wasm64', '-4\n' + numberLine);
  // The cursor blinks: wait for a frame or two, then take the picture.
  await sleep(500);
  await page.screenshot(join(root, 'doc', 'page.png'), false);
  // The page's own texts in the picture: every text of the page (not what
  // a terminal or a state line shows, which the run writes) whose box
  // starts within the picture, white space made single.
  const shown = await page.evaluate((height) => {
    const texts = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const text = node.data.replace(/\s+/g, ' ').trim();
      if (!text || node.parentElement.closest('.terminal, [data-state-of], .announcer, [hidden], script')) continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      const box = range.getBoundingClientRect();
      if (box.height > 0 && box.top < height) texts.push(text);
    }
    return texts;
  }, 760);
  writeFileSync(join(root, 'doc', 'page.txt'), shown.join('\n') + '\n');
  console.log(`page-picture: doc/page.png and doc/page.txt, ${shown.length} texts`);
} finally {
  await browser.close();
  rmSync(work, {recursive: true, force: true});
}
