'use strict';
// Headless Chromium as every page test starts it: with a profile of its
// own in the temporary folder, which also holds what Chromium and the
// libraries it loads keep of themselves in HOME (its crash reports under
// ~/.config/chromium, dconf's cache under ~/.cache), so that a test leaves
// nothing in HOME; and without its sandbox as root, where it will not
// start with one.
//
//   launch(chromium, args) -> { browser, profile }
//   close({ browser, profile })   the browser closed and its profile removed
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

async function launch(chromium, args) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'corvelle-chromium-'));
  const all = [...args];
  if (process.getuid() === 0 && !all.includes('--no-sandbox')) all.push('--no-sandbox');
  const env = { ...process.env, HOME: profile, XDG_CONFIG_HOME: profile, XDG_CACHE_HOME: profile };
  try {
    const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: all, userDataDir: profile, env });
    return { browser, profile };
  } catch (error) {
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
    throw error;
  }
}

async function close({ browser, profile }) {
  try {
    await browser.close();
  } finally {
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
  }
}

module.exports = { launch, close };
