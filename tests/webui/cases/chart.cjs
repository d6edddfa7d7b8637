'use strict';
// The chart's two lines drawn on its canvas in dark mode, each holding
// its own series of values in its own colour.
const { expect, battery, startDaemon, open, refreshes, expectClean } = require('../page.cjs');

module.exports = async () => {
  battery({ raw: 9700, shown: 97, percent: 97, status: 'Charging', current: -900000 });
  await startDaemon();
  const { page, seen } = await open({ dark: true });
  for (let i = 1; i <= 3; i++) {
    await refreshes(page, i);
    battery({ raw: 9700 + 90 * i, shown: [98, 99, 99][i - 1] });
  }
  await refreshes(page, 4);
  // Pixels of each line's colour on the chart's canvas.
  const counts = await page.evaluate(() => {
    const canvas = document.querySelector('#chart canvas');
    const css = getComputedStyle(document.documentElement);
    const rgb = (name) => {
      const probe = document.createElement('div');
      probe.style.color = css.getPropertyValue(name);
      document.body.append(probe);
      const [r, g, b] = getComputedStyle(probe).color.match(/\d+/g).map(Number);
      probe.remove();
      return [r, g, b];
    };
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const count = ([r, g, b]) => {
      let n = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        if (Math.abs(pixels[i] - r) + Math.abs(pixels[i + 1] - g) + Math.abs(pixels[i + 2] - b) < 40
          && pixels[i + 3] > 200) n++;
      }
      return n;
    };
    return { real: count(rgb('--real')), shown: count(rgb('--shown')), points: window.document.body.dataset.refreshes };
  });
  expect(counts.real > 100 && counts.shown > 100, `the chart's lines are not drawn: ${JSON.stringify(counts)}`);
  // Each line holds its own values, in the colour its legend gives.
  const drawn = await page.evaluate(() => {
    const u = document.querySelector('#chart').uplot;
    const css = getComputedStyle(document.documentElement);
    return [1, 2].map((i) => ({ label: u.series[i].label, stroke: u.series[i].stroke(u, i),
      values: u.data[i], colour: css.getPropertyValue(i === 1 ? '--real' : '--shown').trim() }));
  });
  const want = [['实际 real %', [97, 97.9, 98.8, 99.7]], ['显示 shown %', [97, 98, 99, 99]]];
  drawn.forEach((line, i) => {
    expect(line.label === want[i][0] && line.stroke === line.colour, `line ${i + 1} is ${line.label} in ${line.stroke}`);
    expect(JSON.stringify(line.values) === JSON.stringify(want[i][1]), `${line.label} holds ${JSON.stringify(line.values)}, not ${JSON.stringify(want[i][1])}`);
  });
  // Made anew, as WebUI X makes the page when the phone is turned: the
  // chart goes on from its points. A chart left more than a minute ago
  // is another visit's, and a new one starts.
  const drawnNow = () => page.evaluate(() => document.querySelector('#chart').uplot.data[1]);
  const before = await drawnNow();
  await page.reload();
  await refreshes(page, 1);
  const after = await drawnNow();
  expect(after.length === before.length + 1 && JSON.stringify(after.slice(0, -1)) === JSON.stringify(before),
    `after the page was made anew the chart holds ${JSON.stringify(after)}`);
  await page.evaluate(() => {
    const kept = JSON.parse(localStorage.getItem('corvelle.chart'));
    localStorage.setItem('corvelle.chart', JSON.stringify({ ...kept, at: kept.at - 120000 }));
  });
  await page.reload();
  await refreshes(page, 1);
  const later = await drawnNow();
  expect(later.length === 1, `a page opened two minutes later drew ${JSON.stringify(later)}`);
  expectClean(seen);
};
