'use strict';
// The log's last lines, in order, and the switch when the report has no
// hold it can read.
const fs = require('node:fs');
const path = require('node:path');
const { data, expect, startDaemon, encoded, open, refreshes, text, expectText, expectClean } = require('../page.cjs');

module.exports = async () => {
  await startDaemon();
  const lines = Array.from({ length: 10 }, (_, i) => `line ${i + 1} a=b \\c`);
  fs.appendFileSync(path.join(data, 'corvelle.log'), `${lines.join('\n')}\n`);
  let hold = 'keep';
  const { page, seen } = await open({
    edit: (command, line) => (hold === 'keep' ? line
      : encoded(Buffer.from(line, 'base64').toString('utf8').replace(/^hold=.*\n/m, hold)).trim()),
  });
  await refreshes(page, 1);
  const log = await text(page, '#log');
  expect(log === lines.slice(-6).join('\n'), `the log shows:\n${log}\nnot the last six lines in order`);
  expect(await page.$eval('#hold', (e) => e.checked && !e.disabled), 'the hold is not shown on');
  for (const [n, answer] of [[2, ''], [3, 'hold=?\n']]) {
    hold = answer;
    await refreshes(page, n);
    expect(await page.$eval('#hold', (e) => e.disabled && !e.checked), `with ${JSON.stringify(answer)} the switch is not disabled`);
    await expectText(page, '#hold-text', /^\?\?$/);
  }
  hold = 'keep';
  await refreshes(page, 4);
  expect(await page.$eval('#hold', (e) => e.checked && !e.disabled), 'the hold is not shown on again');
  expectClean(seen);
};
