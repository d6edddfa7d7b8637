'use strict';
// What the phone's files hold reaches the page byte for byte on every
// delivery, KernelSU's and APatch's percent-decoded javascript: URL
// included: %22, %41, 100%, quotes, backslashes and Chinese, in the log
// and in the status.
const fs = require('node:fs');
const path = require('node:path');
const { data, expect, battery, startDaemon, open, refreshes, text, expectText, expectClean } = require('../page.cjs');

module.exports = async () => {
  const odd = '%22 %41 100% "quoted" \'single\' back\\slash %5C %0A 中文';
  battery({ status: 'Char%22ging' });
  await startDaemon();
  fs.appendFileSync(path.join(data, 'corvelle.log'), `${odd}\n`);
  const { page, seen } = await open();
  await refreshes(page, 1);
  await expectText(page, '#status', /^Char%22ging$/);
  const log = await text(page, '#log');
  expect(log.split('\n').includes(odd), `the log line changed: ${log}`);
  expectClean(seen);
};
