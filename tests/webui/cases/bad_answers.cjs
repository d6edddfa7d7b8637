'use strict';
// Each bad answer the page can get, said in both languages, as text, and
// tried again at the next refresh: no bridge, a bridge that throws or
// never answers, a failed command, a report it cannot read, figures the
// phone cannot read (shown as "?").
const fs = require('node:fs');
const path = require('node:path');
const {
  power, expect, battery, startDaemon, encoded, open, refreshes, text, expectText, expectClean,
} = require('../page.cjs');

module.exports = async () => {
  const rows = [
    { name: 'no bridge', bridge: 'none', zh: /找不到 root 管理器的 JavaScript 接口（ksu\.spawn）/, en: /bridge \(ksu\.spawn\) is missing/ },
    // A bridge with exec alone lacks what the page needs: it is missing.
    { name: 'no spawn', bridge: 'nospawn', zh: /找不到 root 管理器的 JavaScript 接口（ksu\.spawn）/, en: /bridge \(ksu\.spawn\) is missing/, not: /Cannot run/ },
    { name: 'the bridge throws', bridge: 'throws', zh: /无法运行命令 sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded --follow：Error: the bridge is gone/, en: /Cannot run sh .*report\.sh --encoded --follow: Error: the bridge is gone/ },
    // Said once, in its own words: the whole of what the page says, with
    // its offer to try again now, as after every failure of the follower.
    { name: 'no answer', bridge: 'silent', zh: /^命令 10 秒内没有回应，已结束：sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded --follow/, en: /No answer in 10 seconds, so it was ended: sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded --follow立即重试Try again now$/, not: /无法运行|Cannot run/ },
    // A manager refused root runs the page's commands unprivileged.
    // WebUI X runs only su, and its spawn throws a Java exception.
    { name: 'root refused', bridge: 'refused', zh: /^root 管理器拒绝了 root 权限/, en: /The root manager refused root: allow root for this module's page in the manager\.立即重试Try again now$/, not: /exit status|Java/ },
    { name: 'non-zero status', answer: { errno: 13, stdout: '', stderr: 'sh: report.sh: Permission denied\n' }, zh: /命令失败（退出状态 13）：.*Permission denied/, en: /The command failed \(exit status 13\): sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded --follow: sh: report\.sh: Permission denied/ },
    { name: 'not base64', answer: { errno: 0, stdout: 'state=running\n', stderr: '' }, zh: /报告格式不对：不是 base64：state=running/, en: /The report is malformed: not base64: state=running/ },
    { name: 'not key=value', answer: { errno: 0, stdout: encoded('state=running\nSegmentation fault\n'), stderr: '' }, zh: /报告格式不对：第 2 行不是“键=值”：Segmentation fault/, en: /The report is malformed: line 2 is not key=value: Segmentation fault/ },
    { name: 'no state', answer: { errno: 0, stdout: encoded('real=7313\n'), stderr: '' }, zh: /没有可识别的 state（缺失）/, en: /no state it knows \(missing\)/ },
    { name: 'an unknown state', answer: { errno: 0, stdout: encoded('state=<b>odd</b>\n'), stderr: '' }, zh: /没有可识别的 state（<b>odd<\/b>）/, en: /no state it knows \(<b>odd<\/b>\)/ },
    { name: 'figures missing', setup: () => { fs.rmSync(path.join(power, 'battery/current_now')); fs.rmSync(path.join(power, 'battery/capacity')); }, zh: /显示电量：读不到 battery\/capacity.*电流：读不到 current_now/, en: /Current: current_now cannot be read$/, figures: { '#current': /^\?$/, '#shown': /^\?$/, '#real': /^50\.00 %$/, '#status': /^放电中Discharging$/ } },
    { name: 'two lines of errors', answer: { errno: 1, stdout: '', stderr: 'warning: low memory\nsh: report.sh: Permission denied\n' }, zh: /命令失败（退出状态 1）：sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded --follow：sh: report\.sh: Permission denied/, en: /The command failed \(exit status 1\): sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded --follow: sh: report\.sh: Permission denied立即重试Try again now$/, not: /warning/ },
  ];
  battery({ raw: 5000, shown: 50, status: 'Discharging', current: -250000 });
  await startDaemon();
  for (const row of rows) {
    if (row.setup) row.setup();
    const { page, seen } = await open({ bridge: row.bridge, answer: row.answer && (() => row.answer) });
    try {
      await refreshes(page, 1);
      expect(!(await page.$eval('#problems', (e) => e.hidden)), 'nothing said');
      await expectText(page, '#problems', row.zh);
      await expectText(page, '#problems', row.en);
      if (row.not) expect(!row.not.test(await text(page, '#problems')), `${row.not} in: ${await text(page, '#problems')}`);
      // Text from the phone is text, never markup.
      expect(await page.$$eval('#problems b', (b) => b.length) === 0, 'markup from the answer');
      for (const [selector, pattern] of Object.entries(row.figures || {})) {
        await expectText(page, selector, pattern);
      }
      // Still up: it tries again at the next refresh.
      if (row.bridge !== 'silent') await refreshes(page, 2);
      await expectText(page, 'h1', /^corvelle$/);
      expectClean(seen);
    } catch (error) {
      error.message = `${row.name}: ${error.message}`;
      throw error;
    }
    await page.close();
  }
};
