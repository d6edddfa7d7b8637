// The module list's descriptions, NAME|TEXT a line on standard input, laid
// out as the root managers' module cards lay them out, in headless
// Chromium with Android's fonts (Roboto, Noto Sans CJK): each must fit the
// card's lines, or the card cuts it with "…". Prints each that does not,
// with the lines it takes, and fails.
//
// Usage: node cards.cjs CHROMIUM <texts
'use strict';
const fs = require('fs');
const chromiumRun = require('./chromium.cjs');

// The cards, from the managers' sources: KernelSU's (and its Miuix theme)
// shows 4 lines at 14 sp in a card 328 dp wide with 22 dp of padding each
// side, a 284 px text box on a phone 360 dp wide at one pixel a dp;
// Magisk's 5 lines at 12 sp in about 296 px.
const CARDS = [
  { name: 'KernelSU', size: 14, lineHeight: 20, lines: 4, width: 284 },
  { name: 'Magisk', size: 12, lineHeight: 16, lines: 5, width: 296 },
];
const FONTS = ['Roboto', 'Noto Sans CJK SC'];

async function main() {
  const [chromium] = process.argv.slice(2);
  const texts = fs.readFileSync(0, 'utf8').split('\n').filter(Boolean).map((line) => {
    const at = line.indexOf('|');
    return { name: line.slice(0, at), text: line.slice(at + 1) };
  });
  const run = await chromiumRun.launch(chromium, ['--no-sandbox', '--disable-gpu', '--font-render-hinting=none']);
  const { browser } = run;
  try {
    const page = await browser.newPage();
    await page.setContent('<!doctype html><meta charset="utf-8"><body style="margin:0"></body>');
    const missing = await page.evaluate(async (fonts) => {
      await document.fonts.ready;
      return fonts.filter((font) => !document.fonts.check(`14px "${font}"`, 'a电'));
    }, FONTS);
    const found = await page.evaluate((fonts) => {
      // A font is there when text in it lays out wider than in a fallback
      // that lacks it (document.fonts.check says true for system fonts it
      // has never seen).
      const span = document.createElement('span');
      document.body.append(span);
      const width = (family, text) => {
        span.style.font = `40px ${family}`;
        span.textContent = text;
        return span.getBoundingClientRect().width;
      };
      return fonts.filter((font) => width(`"${font}", monospace`, 'mmmiii电量') !== width('monospace', 'mmmiii电量'));
    }, FONTS);
    if (found.length !== FONTS.length || missing.length) {
      throw new Error(`fonts missing: ${FONTS.filter((font) => !found.includes(font)).join(', ')} (Debian: fonts-roboto-unhinted, fonts-noto-cjk)`);
    }
    const over = await page.evaluate((cards, texts, fonts) => {
      const box = document.createElement('div');
      document.body.append(box);
      const said = [];
      for (const card of cards) {
        Object.assign(box.style, {
          width: `${card.width}px`, fontSize: `${card.size}px`, lineHeight: `${card.lineHeight}px`,
          fontFamily: fonts.map((font) => `"${font}"`).join(', '), overflowWrap: 'anywhere',
        });
        for (const { name, text } of texts) {
          box.textContent = text;
          const lines = Math.round(box.getBoundingClientRect().height / card.lineHeight);
          if (lines > card.lines) said.push(`${card.name} (${card.lines} lines): ${name}: ${lines} lines: ${text}`);
        }
      }
      return said;
    }, CARDS, texts, FONTS);
    if (over.length) {
      console.log(over.join('\n'));
      process.exitCode = 1;
    } else {
      console.log(`${texts.length} descriptions fit ${CARDS.map((card) => card.name).join(' and ')}`);
    }
  } finally {
    await chromiumRun.close(run);
  }
}

main().catch((error) => {
  console.log(String(error && error.stack || error));
  process.exitCode = 1;
});
