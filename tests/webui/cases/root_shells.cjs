'use strict';
// The root shells the page costs each app. One command follows the
// battery for the page's visit, and another is started only once it has
// ended: on APatch, which never closes a shell, what stays open is that
// one and one a switch. A follower that ends is followed by the next.
const { host, expect, waitFor, startDaemon, open, refreshes, expectClean } = require('../page.cjs');

module.exports = async () => {
  await startDaemon();
  const { page, seen } = await open({ cut: (command) => (command.includes('--hold') ? Infinity : 3) });
  await refreshes(page, 5);
  const follows = () => seen.commands.filter((command) => /--follow( |$)/.test(command)).length;
  expect(follows() === 2 && seen.shells.opened === 2, `${seen.shells.opened} root shells, ${follows()} followers, for five reports`);
  expect(seen.shells.open === (host.closes ? 1 : 2), `${seen.shells.open} root shells open for five reports`);
  await page.click('#hold');
  await waitFor('the switch to end', () => seen.inFlight.hold === 0 && seen.commands.length > follows());
  expect(seen.shells.opened === follows() + 1, `${seen.shells.opened} root shells after a switch, ${follows()} followers`);
  // Its shell closes once its exit has been handed over, where the app closes any.
  await waitFor('the switch\'s shell to close', () => seen.shells.open <= (host.closes ? seen.inFlight.follow : seen.shells.opened));
  expect(seen.shells.open === (host.closes ? seen.inFlight.follow : seen.shells.opened), `${seen.shells.open} root shells open after a switch`);
  expectClean(seen);
};
