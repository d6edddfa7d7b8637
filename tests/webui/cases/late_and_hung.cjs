'use strict';
// A follower whose reports come more than ten seconds late is given up:
// the page says so and offers to try again now, and that follower ends.
// A report that hangs (a driver's read that never returns: battery/status
// a FIFO nobody writes) is ended by report.sh at its deadline, its shell
// and all it started, and the page says so; the switch still answers, in
// its own time, with what became of the hold. Reports and a switch's
// answer that take three seconds to come are shown as any other.
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const {
  power, data, expect, waitFor, startDaemon, open, refreshes, text, waitForText, waitForState, expectClean,
} = require('../page.cjs');

module.exports = async () => {
  await startDaemon();
  let late = 14000;
  let holdLate = 0;
  const { page, seen } = await open({ delay: (command) => (command.includes('--hold') ? holdLate : late) });
  await waitForText(page, '#problems', /^命令 10 秒内没有回应，已结束：sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded --follow.*No answer in 10 seconds, so it was ended: sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded --follow立即重试Try again now$/);
  await waitFor('the follower given up to end', () => seen.inFlight.follow === 0 && seen.inFlight.unfollow === 0);
  late = 0;
  await page.click('#retry');
  await waitForState(page, 'running');
  await page.waitForFunction(() => document.querySelector('#problems').hidden);

  const status = path.join(power, 'battery/status');
  const marker = path.join(data, 'no_trickle');
  fs.rmSync(status);
  execFileSync('mkfifo', [status]);
  await waitForText(page, '#problems', /报告没有按时读完，已结束：.*--follow.*The report was not read in its time and was ended: .*--follow立即重试Try again now$|No answer in 10 seconds, so it was ended/);
  await waitFor("the hung report's shell to end", () => seen.inFlight.follow === 0);
  await page.click('#hold');
  await waitForText(page, '#problems', /The command failed \(exit status 124\): hold\.sh off: The switch did not end within 6 seconds and was ended/);
  expect(!/The switch had no answer/.test(await text(page, '#problems')), 'the switch said it had no answer');
  expect(fs.existsSync(marker), 'the switch made no marker');
  expect(await page.$eval('#hold', (e) => !e.checked), 'the switch does not show the hold off');
  // Usable again once its report has been ended too.
  await waitFor("the switch's shell to end", () => seen.inFlight.hold === 0);
  await page.waitForFunction(() => !document.querySelector('#hold').disabled);

  // Three seconds for each report and for the switch's answer.
  fs.rmSync(status);
  fs.writeFileSync(status, 'Discharging\n');
  late = 3000;
  holdLate = 3000;
  await page.click('#retry');
  await waitFor('a follower', () => seen.inFlight.follow === 1);
  await page.waitForFunction(() => !document.querySelector('#hold').disabled);
  await page.click('#hold');
  await waitFor('the marker to go', () => !fs.existsSync(marker));
  await waitFor("the switch's shell to end", () => seen.inFlight.hold === 0);
  await page.waitForFunction(() => !document.querySelector('#hold').disabled && document.querySelector('#hold').checked);
  const read = Number(await page.evaluate(() => document.body.dataset.refreshes));
  await refreshes(page, read + 3);
  expect(await page.$eval('#problems', (e) => e.hidden), `a problem shown: ${await text(page, '#problems')}`);
  expectClean(seen);
};
