// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// The three browser engines behind one small interface, for the page's test
// and its benchmark: Debian's Chromium and Firefox ESR through puppeteer-core
// (Chromium over CDP, Firefox over WebDriver BiDi), and WebKitGTK's
// MiniBrowser through WebKitWebDriver (W3C WebDriver, plain HTTP calls)
// under xvfb-run.
//
//   const browser = await launch('chromium' | 'firefox' | 'webkit');
//   const page = await browser.newPage({width, height, languages, init, mobile, reducedMotion});
//   await page.goto(url); await page.evaluate(fn, ...args); await page.run(source);
//   await page.click(selector); await page.type(text); await page.press(key, {ctrl});
//   await page.accessibility(selector);
//   await browser.rendererMemory(); await page.close(); await browser.close();
//
// evaluate runs fn in the page from its source text: it sees only its
// arguments, which must be JSON. run runs a script's source in the page
// as the driver does, not as the page's own eval, which the page's
// Content-Security-Policy forbids.
import {execFileSync, spawn} from 'node:child_process';
import {existsSync, readFileSync, readdirSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:net';
import puppeteer from 'puppeteer-core';

export const engines = ['chromium', 'firefox', 'webkit'];

// The oldest version of each engine that the tests drive, checked before
// they drive it: Chromium 137 is the first with memory64 and JSPI, which
// the 64-bit program needs; Firefox ESR 140 lacks the WebDriver BiDi
// command emulation.setScreenOrientationOverride that puppeteer-core sends
// with each viewport, and 153 is the next ESR; WebKitGTK 2.50 is the
// oldest tried.
export const minimumVersions = {chromium: '137', firefox: '153', webkit: '2.50'};

// An engine older than the tests need: its message is one line.
export class EngineTooOld extends Error {}

const versionParts = (version) => version.split('.').map(Number);
function atLeast(found, needed) {
  const [a, b] = [versionParts(found), versionParts(needed)];
  for (let i = 0; i < b.length; i++) {
    if ((a[i] || 0) !== b[i]) return (a[i] || 0) > b[i];
  }
  return true;
}

// Fails, in one line, unless `found` (a version such as 156.0.8078.159,
// or undefined where none could be read) is at least the engine's minimum.
function checkVersion(engine, name, found) {
  const needed = minimumVersions[engine];
  if (found && atLeast(found, needed)) return;
  throw new EngineTooOld(`${name} ${found || '(version not found)'} is too old for the browser test, ` +
                         `which needs ${name} ${needed} or later`);
}

// The version a browser's --version prints, such as
// "Mozilla Firefox 153.9.0esr" or "Chromium 156.0.8078.159 built on ...".
function printedVersion(path) {
  try {
    const printed = execFileSync(path, ['--version'], {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'],
                                                     timeout: kStartWait});
    return /(\d+(?:\.\d+)+)/.exec(printed)?.[1];
  } catch {
    return undefined;
  }
}

const kStartWait = 30000;  // ms for a browser or its driver to start
const kCallWait = 60000;   // ms for a WebDriver call to be answered
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Resident memory of the page's renderer: the largest process under pid
// that `isRenderer` picks by its command line, and all of them together.
// The command line is one string, its words spaced: Chromium and Firefox
// rewrite their processes' titles so.
function rendererMemory(pid, isRenderer) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const parent = Number(/^PPid:\s+(\d+)/m.exec(readFileSync(`/proc/${entry}/status`, 'utf8'))[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // the process ended meanwhile
    }
  }
  const sizes = [];
  const visit = (at) => (children.get(at) || []).forEach((child) => {
    try {
      const command = readFileSync(`/proc/${child}/cmdline`, 'utf8').split('\0').join(' ');
      if (isRenderer(command)) {
        const status = readFileSync(`/proc/${child}/status`, 'utf8');
        sizes.push(Number(/^VmRSS:\s+(\d+) kB/m.exec(status)[1]) * 1024);
      }
    } catch {
      // the process ended meanwhile
    }
    visit(child);
  });
  visit(pid);
  return {largest: Math.max(0, ...sizes), total: sizes.reduce((sum, size) => sum + size, 0)};
}

// ---- Chromium and Firefox, through puppeteer-core ----

const puppeteerOptions = {
  chromium: {
    browser: 'chrome',
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    // Chromium's sandbox cannot start as root.
    args: [...(process.getuid() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    isRenderer: (command) => command.includes('--type=renderer'),
  },
  firefox: {
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    isRenderer: (command) => command.includes('-contentproc') && command.includes('-isForBrowser'),
  },
};

class PuppeteerPage {
  constructor(page, engine) {
    this.page = page;
    this.engine = engine;
    this.errors = [];
    page.on('pageerror', (error) => this.errors.push(String(error)));
  }

  goto(url) { return this.page.goto(url); }
  evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }
  async run(source) { await this.page.evaluate(source); }
  click(selector) { return this.page.click(selector); }
  type(text) { return this.page.keyboard.type(text); }
  setSize(width, height) { return this.page.setViewport({width, height}); }
  screenshot(path, fullPage = true) { return this.page.screenshot({path, fullPage}); }
  close() { return this.page.close(); }

  // For each element that `selector` picks, what read(cdp, nodeId, node)
  // makes of its node in Chromium's accessibility tree, over CDP; null in
  // the other engines, whose WebDriver BiDi has no tree to give.
  async #eachAXNode(selector, read) {
    if (this.engine !== 'chromium') return null;
    const cdp = await this.page.createCDPSession();
    try {
      const {root} = await cdp.send('DOM.getDocument', {depth: 0});
      const {nodeIds} = await cdp.send('DOM.querySelectorAll', {nodeId: root.nodeId, selector});
      const found = [];
      for (const nodeId of nodeIds) {
        const {nodes: [node]} = await cdp.send('Accessibility.getPartialAXTree', {nodeId, fetchRelatives: false});
        found.push(await read(cdp, nodeId, node));
      }
      return found;
    } finally {
      await cdp.detach();
    }
  }

  // What assistive technology is told of each element that `selector`
  // picks: {role, live, relevant, atomic}, what the tree leaves out
  // undefined.
  accessibility(selector) {
    return this.#eachAXNode(selector, (cdp, nodeId, node) => {
      const property = (name) => node.properties?.find((each) => each.name === name)?.value.value;
      // The tree gives no politeness to a region that is off.
      return {role: node.role?.value, live: property('live') || 'off', relevant: property('relevant'),
              atomic: property('atomic')};
    });
  }

  // What assistive technology is told of each element that `selector`
  // picks: {text, description}, the text of its subtree that the tree keeps
  // (what is hidden from it left out) and its description.
  accessibleText(selector) {
    return this.#eachAXNode(selector, async (cdp, nodeId, node) => {
      const {nodes} = await cdp.send('Accessibility.queryAXTree', {nodeId, role: 'StaticText'});
      return {text: nodes.filter((each) => !each.ignored).map((each) => each.name?.value || '').join(' '),
              description: node.description?.value};
    });
  }

  async press(key, {ctrl = false} = {}) {
    if (ctrl) await this.page.keyboard.down('Control');
    await this.page.keyboard.press(key);
    if (ctrl) await this.page.keyboard.up('Control');
  }
}

const engineNames = {chromium: 'Chromium', firefox: 'Firefox ESR', webkit: 'WebKitGTK'};

// The engines that can lay a page out as a phone does (mobile emulation:
// the viewport tag read, the page as wide as the device): Chromium over
// CDP. Firefox's WebDriver BiDi sets a window's size only (its
// dom.meta-viewport.enabled breaks the headless session), and WebKitGTK's
// MiniBrowser has no such mode.
export const emulatesPhones = {chromium: true, firefox: false, webkit: false};

// `firefoxPrefs`: preferences of a Firefox started for a check of its own.
async function launchPuppeteer(engine, {firefoxPrefs} = {}) {
  const {isRenderer, ...options} = puppeteerOptions[engine];
  checkVersion(engine, engineNames[engine], printedVersion(options.executablePath));
  const browser = await puppeteer.launch({headless: true, timeout: kStartWait, ...options,
                                          ...(firefoxPrefs ? {extraPrefsFirefox: firefoxPrefs} : {})});
  const pid = browser.process().pid;
  return {
    engine,
    version: await browser.version(),
    // A fresh profile; `init` runs in the page before its scripts, given
    // `languages`, the browser's languages as the page sees them. `mobile`
    // (where emulatesPhones) makes it a phone's screen of that size, with
    // touch and 2 device pixels to a CSS pixel; `reducedMotion`, the user's
    // wish for less motion.
    async newPage({width = 1200, height = 900, languages, init, mobile = false, reducedMotion = false} = {}) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      if (mobile && !emulatesPhones[engine]) throw new Error(`${engineNames[engine]} cannot emulate a phone here`);
      await page.setViewport(mobile ? {width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 2}
                                    : {width, height});
      if (reducedMotion) await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
      if (languages) {
        await page.evaluateOnNewDocument((tags) => {
          Object.defineProperty(navigator, 'languages', {get: () => tags});
          Object.defineProperty(navigator, 'language', {get: () => tags[0]});
        }, languages);
      }
      if (init) await page.evaluateOnNewDocument(init);
      const wrapped = new PuppeteerPage(page, engine);
      wrapped.close = async () => { await page.close(); await context.close(); };
      return wrapped;
    },
    rendererMemory: () => rendererMemory(pid, isRenderer),
    close: () => browser.close(),
  };
}

// ---- WebKitGTK, through WebKitWebDriver ----

// The W3C WebDriver key codes of the keys the tests press.
const webDriverKeys = {Enter: '\uE007', Backspace: '\uE003', Tab: '\uE004', Control: '\uE009',
                       PageUp: '\uE00E', PageDown: '\uE00F'};

function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.on('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => done(port));
    });
  });
}

function miniBrowser() {
  const path = readdirSync('/usr/lib/x86_64-linux-gnu').filter((name) => /^webkit2gtk-4\.\d$/.test(name))
    .sort().map((name) => `/usr/lib/x86_64-linux-gnu/${name}/MiniBrowser`).find(existsSync);
  if (!path) throw new Error('no MiniBrowser under /usr/lib/x86_64-linux-gnu/webkit2gtk-4.*/');
  return path;
}

class WebDriverSession {
  constructor(base) {
    this.base = base;
  }

  async call(method, path, body) {
    const response = await fetch(`${this.base}${path}`, {
      method,
      headers: {'content-type': 'application/json'},
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(kCallWait),
    });
    const reply = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${reply.value?.message || response.status}`);
    return reply.value;
  }
}

class WebDriverPage {
  constructor(session) {
    this.session = session;
    this.errors = [];
  }

  async goto(url) {
    await this.session.call('POST', '/url', {url});
    // Script errors are kept by the page itself, read by `errors()`.
    await this.session.call('POST', '/execute/sync', {
      script: `window.__errors = window.__errors || [];
               window.addEventListener('error', (e) => window.__errors.push(String(e.message)));`,
      args: []});
  }

  evaluate(fn, ...args) {
    return this.session.call('POST', '/execute/async', {
      script: `const done = arguments[arguments.length - 1];
               Promise.resolve((${fn}).apply(null, Array.from(arguments).slice(0, -1)))
                 .then(done, (e) => done({__error: String(e && e.stack || e)}));`,
      args,
    }).then((value) => {
      if (value && value.__error) throw new Error(value.__error);
      return value;
    });
  }

  async run(source) {
    await this.session.call('POST', '/execute/sync', {script: source, args: []});
  }

  async click(selector) {
    const element = await this.session.call('POST', '/element', {using: 'css selector', value: selector});
    await this.session.call('POST', `/element/${Object.values(element)[0]}/click`, {});
  }

  keys(values) {
    const actions = values.flatMap((value) => [{type: 'keyDown', value}, {type: 'keyUp', value}]);
    return this.session.call('POST', '/actions', {actions: [{type: 'key', id: 'keyboard', actions}]});
  }

  type(text) {
    return this.keys([...text].map((ch) => (ch === '\n' ? webDriverKeys.Enter : ch)));
  }

  async press(key, {ctrl = false} = {}) {
    const value = webDriverKeys[key] || key;
    if (!ctrl) return this.keys([value]);
    return this.session.call('POST', '/actions', {actions: [{type: 'key', id: 'keyboard', actions: [
      {type: 'keyDown', value: webDriverKeys.Control}, {type: 'keyDown', value},
      {type: 'keyUp', value}, {type: 'keyUp', value: webDriverKeys.Control}]}]});
  }

  async setSize(width, height) {
    await this.session.call('POST', '/window/rect', {width, height});
  }

  async screenshot(path) {
    writeFileSync(path, Buffer.from(await this.session.call('GET', '/screenshot'), 'base64'));
  }

  // Of each element that `selector` picks, the role the engine computes
  // for assistive technology; WebDriver gives no more (live, relevant and
  // atomic are undefined).
  async accessibility(selector) {
    const elements = await this.session.call('POST', '/elements', {using: 'css selector', value: selector});
    const found = [];
    for (const element of elements) {
      found.push({role: await this.session.call('GET', `/element/${Object.values(element)[0]}/computedrole`)});
    }
    return found;
  }

  close() {}
}

// WebKitGTK's version: that of the Debian package holding the MiniBrowser.
function webKitVersion(browser) {
  try {
    const owner = execFileSync('dpkg-query', ['-S', browser], {encoding: 'utf8'}).split(':')[0];
    return /^(\d+(?:\.\d+)+)/.exec(execFileSync('dpkg-query', ['-W', '-f=${Version}', owner],
                                                {encoding: 'utf8'}))?.[1];
  } catch {
    return undefined;
  }
}

async function launchWebKit() {
  const browser = miniBrowser();
  checkVersion('webkit', engineNames.webkit, webKitVersion(browser));
  const port = await freePort();
  // xvfb-run gives the driver, and the MiniBrowser it starts, a display.
  const driver = spawn('xvfb-run', ['-a', '-s', '-screen 0 1400x1000x24', 'WebKitWebDriver', `--port=${port}`],
                       {stdio: 'ignore', detached: true});
  const base = `http://127.0.0.1:${port}`;
  const stop = () => {
    try {
      process.kill(-driver.pid, 'SIGTERM');
    } catch {
      // already gone
    }
  };
  let session;
  for (const start = Date.now(); !session; await sleep(200)) {
    try {
      const reply = await new WebDriverSession(base).call('POST', '/session', {capabilities: {alwaysMatch: {
        'webkitgtk:browserOptions': {binary: browser, args: ['--automation']}}}});
      session = {id: reply.sessionId, version: reply.capabilities.browserVersion};
    } catch (error) {
      if (Date.now() - start > kStartWait) {
        stop();
        throw new Error(`WebKitWebDriver did not start: ${error.message}`, {cause: error});
      }
    }
  }
  const calls = new WebDriverSession(`${base}/session/${session.id}`);
  let current = null;
  return {
    engine: 'webkit',
    version: `WebKitGTK ${session.version}`,
    // One window only: each new page is that window, resized and blank;
    // `languages` and `init` cannot be given before a load, and are not.
    async newPage({width = 1200, height = 900, mobile = false} = {}) {
      if (mobile) throw new Error(`${engineNames.webkit} cannot emulate a phone`);
      current = new WebDriverPage(calls);
      await calls.call('POST', '/url', {url: 'about:blank'});
      await current.setSize(width, height);
      return current;
    },
    rendererMemory: () => rendererMemory(driver.pid, (command) => command.includes('/WebKitWebProcess')),
    async close() {
      try {
        await new WebDriverSession(base).call('DELETE', `/session/${session.id}`);
      } finally {
        stop();
      }
    },
  };
}

export async function launch(engine, options) {
  if (engine === 'webkit') return launchWebKit();
  if (engine in puppeteerOptions) return launchPuppeteer(engine, options);
  throw new Error(`unknown engine ${engine}`);
}
