'use strict';
// Slow answers. No command holds the page on any app: while a slow
// switch runs, the reports go on and the switch stays disabled; a report
// read before a switch, and handed over after the switch's own, never
// shows the hold as it was.
const fs = require('node:fs');
const path = require('node:path');
const {
  data, AS_ROOT, expect, sleep, inRoot, waitFor, startDaemon, open, refreshes, waitForPlaced, expectClean,
} = require('../page.cjs');

module.exports = async () => {
  await startDaemon();
  const marker = path.join(data, 'no_trickle');
  const slow = { follow: 0, hold: 0 };
  const { page, seen } = await open({
    answer: (command) => (command.includes('--hold') && slow.hold ? sleep(slow.hold).then(() => inRoot(AS_ROOT + command)) : null),
    delay: (command) => (command.includes('--hold') ? 0 : slow.follow),
  });
  await refreshes(page, 1);
  slow.hold = 8000;
  await page.click('#hold');
  await waitFor('the switch to be asked', () => seen.inFlight.hold === 1);
  const before = await page.evaluate(() => Number(document.body.dataset.refreshes));
  await refreshes(page, before + 1);
  expect(seen.inFlight.hold === 1, 'the switch answered before a report came between');
  expect(await page.$eval('#hold', (e) => e.disabled && !e.checked), 'a report made the switch usable, or turned it back, while it ran');
  await waitFor('the marker', () => fs.existsSync(marker));
  await waitForPlaced(page, '#hold-text', ['hold']);
  await waitFor('the switch to end', () => seen.inFlight.hold === 0);
  expect(await page.$eval('#hold', (e) => !e.disabled && !e.checked), 'the switch is not back, off');

  // Each report handed over four seconds late, and a switch a second
  // after one was read.
  slow.hold = 0;
  slow.follow = 4000;
  const heard = seen.heard;
  await waitFor('a report to be read', () => seen.heard > heard);
  await sleep(1000);
  await page.click('#hold');
  await waitFor('the marker to go', () => !fs.existsSync(marker));
  const until = Date.now() + 9000;
  let stale = 0;
  while (Date.now() < until) {
    if (!(await page.$eval('#hold', (e) => e.checked))) stale += 1;
    await sleep(100);
  }
  expect(stale === 0, 'a report read before the switch showed the hold as it had been');
  await waitForPlaced(page, '#hold-text', ['hold']);
  expectClean(seen);
};
