'use strict';
// The README's picture: a charge reaching full under the hold.
const { shot, battery, startDaemon, open, refreshes, expectClean } = require('./page.cjs');

module.exports = async () => {
  const steps = [
    [9861, 99, 'Charging', -820000], [9904, 99, 'Charging', -610000], [9933, 99, 'Charging', -420000],
    [9957, 99, 'Charging', -260000], [9982, 99, 'Charging', -120000], [10000, 99, 'Charging', -30000],
    [10000, 100, 'Full', 0], [10000, 100, 'Full', 0],
  ];
  const [raw, shown, status, current] = steps[0];
  battery({ raw, shown, percent: shown, status, current });
  await startDaemon();
  const { page, seen } = await open();
  for (let i = 1; i <= steps.length; i++) {
    await refreshes(page, i);
    if (i < steps.length) {
      const [r, s, st, c] = steps[i];
      battery({ raw: r, shown: s, status: st, current: c });
    }
  }
  await page.screenshot({ path: shot, fullPage: true });
  expectClean(seen);
};
