'use strict';
// A running daemon on capacity_raw 7313: the state with why that file,
// each figure by its value in its place, the current's way from the
// status; then the figures of each change (hundredths padded, a status
// holding "=", the current charging, at zero, discharging, not charging).
const {
  fail, expect, battery, waitFor, startDaemon, open, refreshes, text, expectText, reportNow, expectPlaced,
  expectClean,
} = require('../page.cjs');

module.exports = async () => {
  battery({ raw: 7313, shown: 73, percent: 73, status: 'Charging', current: 120000 });
  const pid = await startDaemon();
  const { page, seen } = await open();
  await refreshes(page, 1);
  const values = await reportNow();
  expect(values.get('pid') === pid, `the report's pid is ${values.get('pid')}, not ${pid}`);
  await expectPlaced(page, '#state', ['state', 'choice'], values);
  await expectText(page, '#real', /^73\.13 %$/);
  await expectText(page, '#shown', /^73 %$/);
  await expectPlaced(page, '#status', ['status'], new Map([['status_zh', values.get('status_zh')], ['status_en', 'Charging']]));
  // Charging, as the status says, whatever the sign: drivers differ.
  expect(values.get('current_flow') === 'charging', `the report's flow is ${values.get('current_flow')}`);
  await expectText(page, '#current', /^120 mA/);
  await expectPlaced(page, '#current .flow', ['flow'], values);
  await expectText(page, '#current .raw', /^120000 µA$/);
  await expectPlaced(page, '#real-file', ['real'], values);
  await expectText(page, '#log', /started on capacity_raw$/m);
  expect(await page.$eval('#hold', (e) => e.checked && !e.disabled), 'the hold is not shown on');
  expect(await page.$eval('#problems', (e) => e.hidden), `a problem shown: ${await text(page, '#problems')}`);
  // The next refreshes show the next figures, each in its place: the
  // hundredths padded, a status holding "=" whole, the current charging.
  const steps = [
    { raw: 7305, shown: 74, status: 'Charging', current: -250000, real: '73.05 %', current_text: '250 mA', raw_text: '-250000 µA' },
    { raw: 7305, shown: 74, status: 'Char=ging', current: -250000, real: '73.05 %', current_text: '250 mA', raw_text: '-250000 µA' },
    { raw: 7310, shown: 75, status: 'Full', current: 0, real: '73.10 %', current_text: '0 mA', raw_text: '0 µA' },
    { raw: 7300, shown: 76, status: 'Discharging', current: 1500, real: '73.00 %', current_text: '1.5 mA', raw_text: '1500 µA' },
    { raw: 7300, shown: 76, status: 'Not charging', current: -1500, real: '73.00 %', current_text: '1.5 mA', raw_text: '-1500 µA' },
  ];
  // Each until a report read after the change shows it: one read before
  // may still be on its way.
  for (const [i, step] of steps.entries()) {
    battery(step);
    const now = await reportNow();
    const both = (key) => `${now.get(`${key}_zh`) ?? ''}${now.get(`${key}_en`) ?? ''}`;
    const want = JSON.stringify({
      real: step.real, shown: `${step.shown} %`, status: `${now.get('status_zh') ?? ''}${step.status}`,
      current: `${step.current_text}${both('flow')}${step.raw_text}`, file: both('real'),
    });
    let shownNow = null;
    const showing = async () => {
      shownNow = JSON.stringify(await page.evaluate(() => ({
        real: document.querySelector('#real').textContent,
        shown: document.querySelector('#shown').textContent,
        status: document.querySelector('#status').textContent,
        current: document.querySelector('#current').textContent,
        file: document.querySelector('#real-file').textContent,
      })));
      return shownNow === want;
    };
    try {
      await waitFor(`step ${i + 1}`, showing);
    } catch {
      fail(`step ${i + 1} shows ${shownNow}, not ${want}`);
    }
  }
  expectClean(seen);
};
