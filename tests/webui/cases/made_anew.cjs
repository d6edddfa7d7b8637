'use strict';
// A page made anew (the phone turned): the old page's commands run on, and
// the app hands their answers to the page its WebView now shows. The new
// page takes none of them for its own (the old follower's end does not
// end the new one's), and the old page's --unfollow, come late, leaves the
// new page's follower running.
const {
  AS_ROOT, UNFOLLOW, expect, inRoot, waitFor, startDaemon, open, refreshes, expectClean,
} = require('../page.cjs');

module.exports = async () => {
  await startDaemon();
  const { page, seen } = await open();
  await refreshes(page, 2);
  const follows = () => seen.commands.filter((command) => /--follow( |$)/.test(command));
  const old = follows()[0].replace(/^.* --visit /, '');
  await page.reload();
  await refreshes(page, 1);
  // The old follower gives way to the new one's claim, and its end goes to
  // the new page, which has no callback of that name.
  await waitFor("the old follower's end handed to the new page", () => seen.stale > 0);
  const late = await inRoot(`${AS_ROOT}${UNFOLLOW} --visit ${old}`);
  expect(late.errno === 0 && late.stdout === 'unfollowed', `the late --unfollow answered ${JSON.stringify(late)}`);
  const now = Number(await page.evaluate(() => document.body.dataset.refreshes));
  await refreshes(page, now + 2);
  expect(follows().length === 2, `${follows().length} followers for two pages`);
  expect(seen.inFlight.follow === 1, `${seen.inFlight.follow} followers running`);
  expect(await page.$eval('#problems', (e) => e.hidden), 'the new page says something is wrong');
  expectClean(seen);
};
