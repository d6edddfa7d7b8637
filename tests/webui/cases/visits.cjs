'use strict';
// A follower ends with its visit. Closed, its page's follower ends
// before its next report; after twenty quick re-opens, each page's
// follower giving way to the next, one runs, and a switch answers; and
// it answers still while commands that never end hold every thread of
// the app's pool.
const fs = require('node:fs');
const path = require('node:path');
const {
  data, POOL_THREADS, expect, waitFor, startDaemon, open, refreshes, waitForPlaced, expectClean,
} = require('../page.cjs');

module.exports = async () => {
  await startDaemon();
  const first = await open();
  await refreshes(first.page, 1);
  let heard = first.seen.heard;
  await first.page.close();
  await waitFor("a closed page's follower to end", () => first.seen.inFlight.follow === 0);
  expect(first.seen.heard - heard <= 1, `${first.seen.heard - heard} reports after the page was closed`);
  const pages = [];
  for (let i = 0; i < 20; i++) {
    const visit = await open();
    await refreshes(visit.page, 1);
    pages.push({ ...visit, heard: visit.seen.heard });
    await visit.page.close();
  }
  const last = await open();
  await refreshes(last.page, 1);
  await last.page.click('#hold');
  await waitFor('the marker', () => fs.existsSync(path.join(data, 'no_trickle')));
  await waitForPlaced(last.page, '#hold-text', ['hold']);
  await waitFor("the old pages' followers to end", () => pages.every((p) => p.seen.inFlight.follow === 0));
  const late = pages.map((p) => p.seen.heard - p.heard).filter((n) => n > 1);
  expect(late.length === 0, `old pages' followers went on for ${late.join(', ')} reports`);
  expect(last.seen.inFlight.follow === 1, `${last.seen.inFlight.follow} followers for the page open`);
  // Followers that never end hold every thread of the app's pool: the
  // switch's exit never comes, and it still answers, from its report.
  for (let i = 0; i < POOL_THREADS; i++) {
    const hung = await open({ answer: (command) => (command.endsWith('--follow') ? new Promise(() => {}) : null) });
    await waitFor('a follower that never ends', () => hung.seen.inFlight.follow === 1);
  }
  const marker = path.join(data, 'no_trickle');
  await last.page.bringToFront();
  await last.page.click('#hold');
  await waitFor('the marker to go', () => !fs.existsSync(marker));
  await waitForPlaced(last.page, '#hold-text', ['hold']);
  await last.page.waitForFunction(() => !document.querySelector('#hold').disabled);
  expect(await last.page.$eval('#hold', (e) => e.checked), 'the switch does not show the hold on');
  await refreshes(last.page, Number(await last.page.evaluate(() => document.body.dataset.refreshes)) + 1);
  expectClean(last.seen);
  pages.forEach((p) => expectClean(p.seen));
};
