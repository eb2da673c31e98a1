// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// orca-drive.mjs URL: the page in a Firefox on the display, as Orca hears
// it (orca-session.sh): the prompts; 1 to the 32-bit program (refused);
// 2 to the 64-bit one (a number line); a flood, then Stop; last a switch
// to Polish. Each step waits for the page's live region, then a moment
// for Orca to speak it.
import puppeteer from 'puppeteer-core';

const [url] = process.argv.slice(2);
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
  await step('wasm32', '1\n', 'Exited');
  await step('wasm64', '2\n', 'podales');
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
