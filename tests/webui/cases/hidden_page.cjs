'use strict';
// A page nobody sees runs nothing: the follower it had ends before its
// next report, and none follows it until the page is shown again, which
// starts one at once, even while a switch pressed meanwhile waits for
// its answer; WebUI X, told by config.json, closes no shell of the
// page's when the app goes to the background, so nothing fails.
const {
  AS_ROOT, UNFOLLOW, expect, sleep, inRoot, waitFor, startDaemon, open, refreshes, text, waitForPlaced, expectClean,
} = require('../page.cjs');

module.exports = async () => {
  await startDaemon();
  // The switch's answer, held back until the case lets it go.
  let answerSwitch;
  const switchAnswered = new Promise((resolve) => { answerSwitch = resolve; });
  const { page, seen, background } = await open({
    answer: (command) => (command.includes('--hold') ? switchAnswered.then(() => inRoot(AS_ROOT + command)) : null),
  });
  await refreshes(page, 1);
  const hide = async (hidden) => {
    await page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { get: () => h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { get: () => (h ? 'hidden' : 'visible'), configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    background(hidden);
  };
  // Hidden, its follower ends before its next report.
  const heard = seen.heard;
  await hide(true);
  await waitFor('the follower to end', () => seen.inFlight.follow === 0);
  expect(seen.heard - heard <= 1, `${seen.heard - heard} reports after the page was hidden`);
  expect(seen.commands.some((command) => command.startsWith(`${AS_ROOT + UNFOLLOW} --visit `)), 'no --unfollow when the page was hidden');
  const asked = seen.commands.length;
  await sleep(12000);
  expect(seen.commands.length === asked, `${seen.commands.length - asked} commands while the page was hidden`);
  // Pressed while hidden, and shown while the switch still waits for its
  // answer: a follower at once.
  await page.click('#hold');
  await waitFor('the switch to be asked', () => seen.inFlight.hold === 1);
  await hide(false);
  await waitFor('a follower while the switch waits', () => seen.inFlight.follow === 1 && seen.inFlight.hold === 1);
  expect(seen.commands.length === asked + 2, `${seen.commands.length - asked - 1} followers once shown again`);
  expect(await page.$eval('#problems', (e) => e.hidden), `a problem shown: ${await text(page, '#problems')}`);
  expect(seen.shells.opened === seen.commands.length, `${seen.shells.opened} root shells for ${seen.commands.length} commands`);
  answerSwitch();
  await waitFor('the switch to end', () => seen.inFlight.hold === 0);
  await waitForPlaced(page, '#hold-text', ['hold']);
  const switched = await page.evaluate(() => Number(document.body.dataset.refreshes));
  await refreshes(page, switched + 3);
  expectClean(seen);
};
