// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// The picture of the page (doc/page.png): the page of the web zip, from
// its folder, in Chromium at 1100x760 with motion reduced (a cursor that
// does not blink), the 32-bit pane after the count 3, the 64-bit one after
// 3, 10 and -4. The words the picture shows are kept in it, as its
// Description (a PNG iTXt chunk), for the browser test to hold the page to.
//
//   node page-picture.mjs ZIP WORK PNG: unpacks ZIP under WORK, writes PNG.
//
// As a module (web-test.mjs): pictureSize, showPictured(page, url),
// visibleText(page) and pictureText(png).
import {execFileSync} from 'node:child_process';
import {mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';
import {launch} from './engines.mjs';

export const pictureSize = {width: 1100, height: 760, reducedMotion: true};

const kWait = 20000;
const kPoll = 50;
const numberLine = 'podales nast. liczbe \n';
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function waitFor(page, test, arg, describe) {
  for (const start = Date.now(); !await page.evaluate(test, arg); await sleep(kPoll)) {
    if (Date.now() - start > kWait) throw new Error(`the picture's dialogue: ${describe}`);
  }
}

const typed = (program) => `[data-program="${program}"]`;

// Opens url in page (made with pictureSize) and types the pictured dialogue.
export async function showPictured(page, url) {
  await page.goto(url);
  const prompted = (selector) => document.querySelector(selector).textContent === 'Ile liczb chcesz podac?\n';
  for (const program of ['wasm32', 'wasm64']) await waitFor(page, prompted, typed(program), `${program} prompts`);
  await page.click(typed('wasm32'));
  await page.type('3\n');
  await waitFor(page, (selector) => document.querySelector(selector).dataset.state === 'exited', typed('wasm32'),
                'the 32-bit program ends');
  await page.click(typed('wasm64'));
  for (const [count, number] of ['3', '10', '-4'].entries()) {
    await page.type(`${number}\n`);
    await waitFor(page, ([selector, line, lines]) => {
      const text = document.querySelector(selector).textContent;
      return text.endsWith(line) && text.split(line).length - 1 === lines;
    }, [typed('wasm64'), numberLine, count + 1], `the 64-bit program takes ${number}`);
  }
  // The last frame drawn.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// The words the window shows, in reading order, a line of text to a line:
// each word wholly inside the window and on top there (what is clipped
// away, as the text only screen readers read, is not).
export function visibleText(page) {
  return page.evaluate(() => {
    const lines = [];
    let last = null;
    const range = document.createRange();
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      for (const word of node.data.matchAll(/\S+/g)) {
        range.setStart(node, word.index);
        range.setEnd(node, word.index + word[0].length);
        const box = range.getBoundingClientRect();
        if (box.width < 2 || box.top < 0 || box.left < 0 || box.bottom > innerHeight || box.right > innerWidth) continue;
        const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
        if (!hit || !(node.parentElement === hit || node.parentElement.contains(hit))) continue;
        const middle = box.top + box.height / 2;
        if (last && Math.abs(middle - last) < box.height / 2) lines[lines.length - 1] += ` ${word[0]}`;
        else lines.push(word[0]);
        last = middle;
      }
    }
    return lines.join('\n') + '\n';
  });
}

const kKeyword = 'Description';

function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let bit = 0; bit < 8; bit++) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}

// The PNG's chunks: {type, data, at} (at: the chunk's offset).
function chunks(png) {
  const found = [];
  for (let at = 8; at < png.length;) {
    const size = png.readUInt32BE(at);
    found.push({type: png.toString('latin1', at + 4, at + 8), data: png.subarray(at + 8, at + 8 + size), at});
    at += 12 + size;
  }
  return found;
}

// The text kept in the picture, or undefined.
export function pictureText(png) {
  const prefix = Buffer.from(`${kKeyword}\0\0\0\0\0`, 'latin1');
  const chunk = chunks(png).find(({type, data}) => type === 'iTXt' && data.subarray(0, prefix.length).equals(prefix));
  return chunk?.data.subarray(prefix.length).toString('utf8');
}

// The PNG with `text` kept in it, before its end.
function withText(png, text) {
  const body = Buffer.concat([Buffer.from('iTXt', 'latin1'), Buffer.from(`${kKeyword}\0\0\0\0\0`, 'latin1'),
                              Buffer.from(text, 'utf8')]);
  const chunk = Buffer.alloc(body.length + 8);
  chunk.writeUInt32BE(body.length - 4, 0);
  body.copy(chunk, 4);
  chunk.writeUInt32BE(crc32(body), body.length + 4);
  const end = chunks(png).find(({type}) => type === 'IEND').at;
  return Buffer.concat([png.subarray(0, end), chunk, png.subarray(end)]);
}

async function main([zip, work, png]) {
  if (!zip || !work || !png) throw new Error('usage: page-picture.mjs ZIP WORK PNG');
  rmSync(work, {recursive: true, force: true});
  mkdirSync(work, {recursive: true});
  execFileSync('unzip', ['-q', resolve(zip), '-d', work]);
  const [folder] = readdirSync(work);
  const browser = await launch('chromium');
  try {
    const page = await browser.newPage(pictureSize);
    await showPictured(page, pathToFileURL(join(resolve(work), folder, 'index.html')).href);
    const text = await visibleText(page);
    const shot = join(work, 'page.png');
    await page.screenshot(shot, false);
    writeFileSync(png, withText(readFileSync(shot), text));
    console.log(`page-picture: ${png} (${browser.version}), showing:\n${text}`);
  } finally {
    await browser.close();
  }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) await main(process.argv.slice(2));
