// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// check-texts.mjs spoken|buttons: the page's words of web/texts.js and
// web/index.html against what a user reads (tests/page/texts.mjs), in node,
// without a browser: spoken, the controls, notes and state lines; buttons,
// the texts that name a button, by its label (the READMEs' too). Prints each problem, naming
// the file, what was expected and what was found, and exits 1 if any.
import {readFileSync} from 'node:fs';
import {runInNewContext} from 'node:vm';
import {buttonProblems, spokenProblems} from '../page/texts.mjs';

const root = new URL('../../', import.meta.url);
const texts = runInNewContext(`${readFileSync(new URL('web/texts.js', root), 'utf8')}; window.numberEntryTexts`, {window: {}});
const page = readFileSync(new URL('web/index.html', root), 'utf8');
const checks = {
  spoken: () => spokenProblems(texts).map((problem) => `web/texts.js against tests/page/texts.mjs: ${problem}`),
  buttons: () => buttonProblems(texts, page, [['README.md', 'en'], ['README.pl.md', 'pl']].map(
    ([path, lang]) => [path, lang, readFileSync(new URL(path, root), 'utf8').replace(/\s+/g, ' ')])),
};
const chosen = checks[process.argv[2]];
if (!chosen) {
  console.error(`usage: check-texts.mjs ${Object.keys(checks).join('|')}`);
  process.exit(2);
}
const problems = chosen();
for (const problem of problems) console.log(problem);
process.exitCode = problems.length ? 1 : 0;
