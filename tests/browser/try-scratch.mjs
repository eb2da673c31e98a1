import {launch} from './engines.mjs';
const url = process.argv[3];
const b = await launch(process.argv[2]);
console.log(b.version);
const p = await b.newPage();
const t0 = Date.now();
await p.goto(url);
const texts = () => p.evaluate(() => [...document.querySelectorAll('[data-program]')].map(e => e.textContent));
for (let i = 0; i < 50; i++) { const t = await texts(); if (t.every(x => x.length > 10)) break; await new Promise(r => setTimeout(r, 100)); }
console.log('ms', Date.now() - t0, JSON.stringify(await texts()));
await p.click('[data-program="wasm32"]');
await p.type('3\n');
await p.click('[data-program="wasm64"]');
await p.type('2\n5\n');
await new Promise(r => setTimeout(r, 800));
console.log(JSON.stringify(await texts()));
console.log(JSON.stringify(await b.rendererMemory()));
await p.screenshot(`/tmp/shot-${b.engine}.png`);
await b.close();
