'use strict';
// A report late by more than ten seconds (fourteen here) is said to be
// so, and shown when it comes; a follower that hangs is said to be so
// while the switch still works, and shows what it did.
const fs = require('node:fs');
const path = require('node:path');
const {
  data, expect, waitFor, startDaemon, open, refreshes, text, waitForText, waitForPlaced, waitForState, expectClean,
} = require('../page.cjs');

module.exports = async () => {
  await startDaemon();
  let late = 14000;
  const { page, seen } = await open({ delay: (command) => (command.includes('--hold') ? 0 : late) });
  await waitForText(page, '#problems', /No answer in 10 seconds from: sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded --follow$/);
  await waitForState(page, 'running');
  expect(await page.$eval('#problems', (e) => e.hidden), `a problem still shown: ${await text(page, '#problems')}`);
  late = 0;
  await page.close();
  const marker = path.join(data, 'no_trickle');
  // The first report, then none: the follower hangs.
  let reports = 0;
  const hung = await open({ delay: (command) => (command.includes('--hold') || reports++ === 0 ? 0 : 600000) });
  await refreshes(hung.page, 1);
  await waitForText(hung.page, '#problems', /No answer in 10 seconds from: .*--follow$/);
  await hung.page.click('#hold');
  await waitFor('the marker', () => fs.existsSync(marker));
  await waitForPlaced(hung.page, '#hold-text', ['hold']);
  await waitForState(hung.page, 'running');
  expect(await hung.page.$eval('#hold', (e) => !e.disabled && !e.checked), 'the switch is not back, off');
  expectClean(seen);
  expectClean(hung.seen);
};
