'use strict';
// Runs one case of the page, tests/webui/cases/CASE.cjs, in a browser of
// its own (page.cjs holds what the cases share), or draws the README's
// picture into PNG with screenshot.cjs.
//
// node page_case.cjs ROOT CHROMIUM CASE [PNG]
const fs = require('node:fs');
const path = require('node:path');
const { testCase, shot, fail, launch, close } = require('./page.cjs');

(async () => {
  const file = testCase === 'screenshot' ? path.join(__dirname, 'screenshot.cjs') : path.join(__dirname, 'cases', `${testCase}.cjs`);
  if (!/^\w+$/.test(testCase) || !fs.existsSync(file)) fail(`no case ${testCase}`);
  if (testCase === 'screenshot' && !shot) fail('screenshot needs the PNG file to write');
  const run = require(file);
  const opened = await launch();
  try {
    await run();
  } finally {
    await close(opened);
  }
  console.log(`ok: ${testCase}`);
  // Lines still held back for a page gone are not waited for.
  process.exit(0);
})().catch((error) => {
  console.error(`FAIL: ${error.message}`);
  process.exit(1);
});
