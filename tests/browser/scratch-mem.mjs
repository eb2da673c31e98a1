import {launch} from './engines.mjs';
const b = await launch(process.argv[2] || 'chromium');
const p = await b.newPage();
await p.goto('file:///tmp/webpage/number-entry-1.1.0-web/index.html');
await new Promise(r => setTimeout(r, 1000));
console.log('loaded', (await b.rendererMemory()).largest >> 20);
await p.click('[data-program="wasm64"]');
await p.type('99999999999\n');
for (let i = 0; i < 12; i++) { await new Promise(r => setTimeout(r, 15000)); console.log((i+1)*15, 's', (await b.rendererMemory()).largest >> 20, 'MiB', await p.evaluate(() => document.querySelector('[data-program="wasm64"]').dataset.lines)); }
await b.close();
