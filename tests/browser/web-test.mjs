// web-test.mjs ZIP WORK: the released web page in headless Chromium, typed
// into as a person types. ZIP is number-entry-VERSION-web.zip; it is
// unpacked under WORK, and its index.html opened from the folder (file://)
// and from a static server on 127.0.0.1 started here. A screenshot of the
// page goes to WORK/web-page.png. Chromium is Debian's: $CHROMIUM, else
// `chromium` on PATH.
//
// Prints one line per check, the figures measured, and last a line
// `browser: N passed, N failed`; exits non-zero when a check fails.
import {execFileSync} from 'node:child_process';
import {accessSync, constants, mkdirSync, readFileSync, readdirSync, rmSync} from 'node:fs';
import {createServer} from 'node:http';
import {delimiter, extname, join, resolve, sep} from 'node:path';
import {pathToFileURL} from 'node:url';
import {chromium} from 'playwright-core';

const [zip, work] = process.argv.slice(2).map((arg) => arg && resolve(arg));
if (!zip || !work) {
  console.error('usage: web-test.mjs ZIP WORK');
  process.exit(2);
}

const prompt = 'Ile liczb chcesz podac?\n';
const numberLine = 'podales nast. liczbe \n';
const failure = 'Nie moglem przydzielic pamieci\n';
const exitLine = (status) => `[exit status ${status}]`;
const pane = (program) => `[data-program="${program}"]`;
const kWait = 20000;            // ms for a line to appear; they take a few
const kQuiet = 400;             // ms in which nothing more may be written
// The 64-bit block is 4 GiB; with its pages untouched, the renderers grow
// by far less than this while the program holds it.
const kMiB = 1024 * 1024;
const kGrowthBound = 256 * kMiB;

let passed = 0;
let failed = 0;
async function check(name, body) {
  try {
    await body();
    console.log(`ok - ${name}`);
    passed++;
  } catch (error) {
    console.log(`FAIL - ${name}`);
    console.log(String(error && error.message || error).replace(/^/gm, '    '));
    failed++;
  }
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    const candidate = join(dir, 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

// Serves FOLDER on 127.0.0.1, on a port the system picks.
function serve(folder) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css'};
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = resolve(folder, '.' + (path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(folder + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = readFileSync(file);
      response.writeHead(200, {'content-type': types[extname(file)] || 'application/octet-stream'});
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

async function transcript(page, program) {
  return page.locator(pane(program)).textContent();
}

// Waits until the pane's transcript is `expected`; fails with what it holds.
async function expectTranscript(page, program, expected, wait = kWait) {
  try {
    await page.waitForFunction(([selector, text]) => document.querySelector(selector).textContent === text,
                               [pane(program), expected], {timeout: wait});
  } catch {
    throw new Error(`${program} pane holds ${JSON.stringify(await transcript(page, program))},\n` +
                    `expected ${JSON.stringify(expected)}`);
  }
}

// The pane shows `expected` and nothing more arrives for a while: the
// program waits for the next input instead of writing ahead of it.
async function expectSettled(page, program, expected) {
  await expectTranscript(page, program, expected);
  await page.waitForTimeout(kQuiet);
  const now = await transcript(page, program);
  if (now !== expected) throw new Error(`wrote ahead of its input: ${JSON.stringify(now)}`);
}

async function typeLine(page, program, text) {
  await page.click(pane(program));
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

// Resident memory of the renderer processes, from /proc: all of them, and
// the largest (the page's).
async function rendererMemory(browser) {
  const session = await browser.newBrowserCDPSession();
  const {processInfo} = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  const sizes = processInfo.filter((p) => p.type === 'renderer').map((p) => {
    const status = readFileSync(`/proc/${p.id}/status`, 'utf8');
    return Number(/^VmRSS:\s+(\d+) kB/m.exec(status)[1]) * 1024;
  });
  return {total: sizes.reduce((sum, size) => sum + size, 0), largest: Math.max(...sizes)};
}

const mib = (bytes) => `${(bytes / kMiB).toFixed(1)} MiB`;

const started = Date.now();
rmSync(work, {recursive: true, force: true});
mkdirSync(work, {recursive: true});
const unpacked = join(work, 'unpacked');
execFileSync('unzip', ['-q', zip, '-d', unpacked]);
const [folder] = readdirSync(unpacked);
const root = join(unpacked, folder);
const server = await serve(root);

const browser = await chromium.launch({
  executablePath: chromiumPath(),
  headless: true,
  // Chromium's sandbox cannot start as root; playwright passes --no-sandbox
  // unless the sandbox is asked for.
  chromiumSandbox: process.getuid() !== 0,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});

const origins = [
  {name: 'file://', url: pathToFileURL(join(root, 'index.html')).href},
  {name: 'http://127.0.0.1', url: `http://127.0.0.1:${server.address().port}/index.html`},
];
const figures = [];

try {
  for (const origin of origins) {
    const page = await browser.newPage({viewport: {width: 1200, height: 900}});
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));

    await check(`${origin.name}: both panes show the prompt as the page loads`, async () => {
      await page.goto(origin.url);
      await expectSettled(page, 'wasm32', prompt);
      await expectSettled(page, 'wasm64', prompt);
    });

    await check(`${origin.name}: 32-bit pane: the count, then the failure line, exit status 0`, async () => {
      await typeLine(page, 'wasm32', '3');
      await expectTranscript(page, 'wasm32', prompt + '3\n' + failure + exitLine(0));
    });

    await check(`${origin.name}: 64-bit pane: each line before the next number, exit status 0`, async () => {
      const before = await rendererMemory(browser);
      let expected = prompt;
      for (const number of ['3', '10', '-4']) {
        await typeLine(page, 'wasm64', number);
        expected += number + '\n' + numberLine;
        await expectSettled(page, 'wasm64', expected);
        if (number === '3') {
          // The block is held from here until the program ends.
          const held = await rendererMemory(browser);
          const growth = held.total - before.total;
          figures.push(`${origin.name}: renderers while the 64-bit block is held: ${mib(held.total)} ` +
                       `(the page's ${mib(held.largest)}), ${mib(growth)} more than before the count`);
          if (growth > kGrowthBound) throw new Error(`the renderers grew by ${mib(growth)}`);
        }
      }
      await typeLine(page, 'wasm64', '7');
      await expectTranscript(page, 'wasm64', expected + '7\n' + exitLine(0));
    });

    if (origin === origins[0]) {
      await page.screenshot({path: join(work, 'web-page.png'), fullPage: true});
    }

    await check(`${origin.name}: 64-bit pane run again: Backspace edits, Ctrl-D ends the input`, async () => {
      await page.click('[data-run-again="wasm64"]');
      await expectSettled(page, 'wasm64', prompt);
      await page.keyboard.type('45');
      await page.keyboard.press('Backspace');
      await page.keyboard.press('Enter');
      await expectSettled(page, 'wasm64', prompt + '4\n' + numberLine);
      await typeLine(page, 'wasm64', '10');
      await expectSettled(page, 'wasm64', prompt + '4\n' + numberLine + '10\n' + numberLine);
      await page.keyboard.press('Control+D');
      // The remaining reads find the end of input: their lines come at once.
      await expectTranscript(page, 'wasm64',
                             prompt + '4\n' + numberLine + '10\n' + numberLine.repeat(3) + exitLine(0), 2000);
    });

    await check(`${origin.name}: 32-bit pane run again: a fresh transcript, refused again`, async () => {
      await page.click('[data-run-again="wasm32"]');
      await expectSettled(page, 'wasm32', prompt);
      await typeLine(page, 'wasm32', '1');
      await expectTranscript(page, 'wasm32', prompt + '1\n' + failure + exitLine(0));
    });

    await check(`${origin.name}: no script error`, async () => {
      if (errors.length) throw new Error(errors.join('\n'));
    });
    await page.close();
  }

  // A browser without memory64 or JSPI, as the page's feature tests see it.
  const lacking = [
    {feature: 'JSPI', hide: () => { delete WebAssembly.Suspending; delete WebAssembly.promising; }},
    {feature: 'memory64', hide: () => { WebAssembly.validate = () => false; }},
  ];
  for (const {feature, hide} of lacking) {
    await check(`without ${feature}: the 64-bit pane says so, the 32-bit one runs`, async () => {
      const page = await browser.newPage();
      await page.addInitScript(hide);
      await page.goto(origins[1].url);
      await expectSettled(page, 'wasm32', prompt);
      const text = await transcript(page, 'wasm64');
      if (!text.startsWith('This browser cannot run 64-bit WebAssembly') || !text.includes(feature)) {
        throw new Error(`64-bit pane holds ${JSON.stringify(text)}`);
      }
      await page.close();
    });
  }
} finally {
  await browser.close();
  server.close();
}

figures.forEach((line) => console.log(line));
console.log(`browser tests took ${((Date.now() - started) / 1000).toFixed(1)} s; ` +
            `screenshot: ${join(work, 'web-page.png')}`);
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exitCode = failed ? 1 : 0;
