'use strict';
// No text under the system bars. KernelSU, APatch and KsuWebUI pad the
// page themselves; WebUI X draws it under them, and its inset variable
// may be short of the cutout, read 0 or not be set at all: the page
// keeps clear by the larger of it and the WebView's safe area. WebUI X is also told, by
// config.json, to ask nothing on leaving and to cache none of the
// page's files, whose names stay the same from one version to the next.
const { host, expect, startDaemon, open, refreshes, expectClean } = require('../page.cjs');

module.exports = async () => {
  await startDaemon();
  const rows = host.rewrite
    ? [{ variable: 24, safe: 40, top: 40 }, { variable: 0, safe: 40, top: 40 }, { variable: 48, safe: 40, top: 48 },
      { variable: null, safe: 40, top: 40 }]
    : [{ top: 0 }];
  for (const row of rows) {
    const { page, seen } = await open({ insets: { top: row.variable }, safeTop: row.safe });
    await refreshes(page, 1);
    const top = await page.evaluate(() => getComputedStyle(document.body).paddingTop);
    expect(top === `${row.top}px`, `${JSON.stringify(row)}: the page's top padding is ${top}`);
    // At the bottom too, the larger: the safe area's 34 px over WebUI X's 24.
    const bottom = await page.evaluate(() => getComputedStyle(document.body).paddingBottom);
    expect(bottom === (host.rewrite ? '34px' : '0px'), `${JSON.stringify(row)}: the page's bottom padding is ${bottom}`);
    const header = await page.$eval('header', (e) => e.getBoundingClientRect().top);
    expect(header >= row.top, `${JSON.stringify(row)}: the header starts at ${header} px`);
    if (host.rewrite) {
      const { title, exitConfirm, caching } = seen.config;
      expect(title === 'corvelle' && exitConfirm === false && caching === false,
        `WebUI X is told ${JSON.stringify(seen.config)}`);
      const cached = seen.responses.filter((r) => r.headers['Cache-Control']);
      expect(cached.length === 0, `cached for a day: ${cached.map((r) => r.name).join(' ')}`);
      const policed = seen.responses.filter((r) => r.headers['Content-Security-Policy']).map((r) => r.name);
      expect(JSON.stringify(policed) === '["index.html"]', `WebUI X's policy came with ${policed.join(' ')}`);
    }
    expectClean(seen);
    await page.close();
  }
};
