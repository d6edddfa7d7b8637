'use strict';
// The switch creates and removes the marker, with the module list's
// note; a switch that fails says so and shows the hold as it is.
const fs = require('node:fs');
const path = require('node:path');
const {
  moduleDir, data, AS_ROOT, HOLD_ON, HOLD_OFF, expect, waitFor, startDaemon, open, refreshes, text, waitForText,
  waitForPlaced, expectClean,
} = require('../page.cjs');

module.exports = async () => {
  await startDaemon();
  const marker = path.join(data, 'no_trickle');
  const prop = () => fs.readFileSync(path.join(moduleDir, 'module.prop'), 'utf8');
  const { page, seen } = await open();
  // The switch takes a press again once its report has come.
  const enabled = () => page.waitForFunction(() => !document.querySelector('#hold').disabled);
  await refreshes(page, 1);
  await page.click('#hold');
  await waitFor('the marker', () => fs.existsSync(marker));
  await waitForPlaced(page, '#hold-text', ['hold']);
  expect(!(await page.$eval('#hold', (e) => e.checked)), 'the switch still shows the hold on');
  // It said it was switching before it called the bridge, which holds
  // the page while the app builds its root shell.
  const switching = await page.evaluate(() => window.corvelleTestSwitching);
  expect(JSON.stringify(switching) === JSON.stringify(['正在切换…Switching…']), `the switch showed ${JSON.stringify(switching)} as it called the bridge`);
  expect(await page.$eval('#problems', (e) => e.hidden), `a switch that worked said: ${await text(page, '#problems')}`);
  expect(prop().includes('【满电保持已关闭 / hold off】'), 'the module list was not told');
  await enabled();
  await page.click('#hold');
  await waitFor('the marker to go', () => !fs.existsSync(marker));
  await waitForPlaced(page, '#hold-text', ['hold']);
  expect(await page.$eval('#hold', (e) => e.checked), 'the switch does not show the hold on');
  expect(!prop().includes('满电保持已关闭'), "the module list kept the hold's note");
  expect(seen.commands.includes(AS_ROOT + HOLD_OFF) && seen.commands.includes(AS_ROOT + HOLD_ON), 'the switch ran no hold.sh');
  // A switch that fails says so, with hold.sh's own error, and shows the
  // hold as it really is: here the marker's folder cannot be made.
  fs.rmSync(data, { recursive: true });
  fs.writeFileSync(data, '');
  await enabled();
  await page.click('#hold');
  await waitForText(page, '#problems', /命令失败（退出状态 1）：hold\.sh off：.*\/data\/adb\/corvelle.*The command failed \(exit status 1\): hold\.sh off: .*\/data\/adb\/corvelle/);
  await enabled();
  expect(await page.$eval('#hold', (e) => e.checked), 'a failed switch shows the hold off');
  expectClean(seen);
};
