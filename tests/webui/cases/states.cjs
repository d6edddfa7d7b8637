'use strict';
// The not-started, running, stopped and waiting states, as the page
// words them, with what became of the level once it stopped.
const fs = require('node:fs');
const path = require('node:path');
const {
  power, expect, battery, boot, startDaemon, stopDaemon, open, text, expectText, reportNow, expectPlaced,
  waitForPlaced, waitForState, expectClean,
} = require('../page.cjs');

module.exports = async () => {
  const { page, seen } = await open();
  await waitForState(page, 'not_started');
  await expectPlaced(page, '#state', ['state']);
  // Until corvelle runs, the switch says when it takes effect.
  await expectPlaced(page, '#hold-text', ['hold', 'hold_note']);
  await startDaemon();
  await waitForState(page, 'running');
  await waitForPlaced(page, '#hold-text', ['hold']);
  expect(!/\n/.test(await text(page, '#hold-text')), `a note while it runs: ${await text(page, '#hold-text')}`);
  await stopDaemon(10);
  await waitForState(page, 'stopped');
  await waitForPlaced(page, '#state', ['state', 'advice', 'level']);
  await expectText(page, '#log', /corvelle stopped: the battery status could not be read \(exit status 10\)$/m);
  await expectText(page, '#log', /The phone shows its own level \(50 % at the stop\), kept in step till next boot$/m);
  // The next boot finds no real-capacity file yet, and waits for the driver.
  fs.rmSync(path.join(power, 'bms/capacity_raw'));
  fs.rmSync(path.join(power, 'bms/real_capacity'));
  await boot();
  await waitForState(page, 'waiting');
  await waitForPlaced(page, '#state', ['state', 'waiting', 'figures']);
  await expectPlaced(page, '#real-file', ['real']);
  // A 0-255 byte beside a 78 % gauge and no real_capacity: corvelle does
  // not start, and the page gives no percentage, rather than 1.99 %.
  fs.writeFileSync(path.join(power, 'bms/capacity_raw'), '199\n');
  battery({ shown: 78 });
  await boot();
  await waitForPlaced(page, '#real-file', ['real']);
  expect((await reportNow()).get('real') === '199', 'the report does not read the byte');
  await expectText(page, '#real', /^\?$/);
  const real = await page.evaluate(() => document.querySelector('#chart').uplot.data[1].slice(-1)[0]);
  expect(real === null || real === undefined, `the chart's real level reads ${real}`);
  expectClean(seen);
};
