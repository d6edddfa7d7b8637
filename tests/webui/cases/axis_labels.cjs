'use strict';
// Levels close together give the y-axis labels with two decimals: none
// of them is cut at the chart's left edge, and the axis stays around
// them; ten minutes carry three time labels or more, the last one whole.
const { expect, battery, startDaemon, open, refreshes, expectClean } = require('../page.cjs');

module.exports = async () => {
  battery({ raw: 7313, shown: 73, percent: 73, status: 'Charging', current: -900000 });
  await startDaemon();
  const { page, seen } = await open();
  // One point: a minute of time axis with labels of its own, not one
  // instant named three times. The level shown moves in whole steps and
  // is drawn as steps, plainly, as its key shows it.
  await refreshes(page, 1);
  const first = await page.evaluate(() => {
    const u = document.querySelector('#chart').uplot;
    return { ticks: u.axes[0]._values, span: u.scales.x.max - u.scales.x.min, dash: u.series[2].dash, paths: typeof u.series[2].paths };
  });
  expect(first.span >= 60, `the time axis spans ${first.span} s`);
  expect(first.ticks && new Set(first.ticks).size === first.ticks.length && first.ticks.length > 1,
    `the time axis reads ${JSON.stringify(first)}`);
  expect(first.dash === undefined && first.paths === 'function', `the level shown is drawn ${JSON.stringify(first)}`);
  for (let i = 1; i <= 3; i++) {
    await refreshes(page, i);
    battery({ raw: 7313 + i });
  }
  await refreshes(page, 4);
  const edge = await page.evaluate(() => {
    const u = document.querySelector('#chart').uplot;
    const canvas = document.querySelector('#chart canvas');
    const ctx = canvas.getContext('2d');
    // Any ink in the first two columns of device pixels is a label cut short.
    const column = ctx.getImageData(0, 0, 2, canvas.height).data;
    let ink = 0;
    for (let i = 3; i < column.length; i += 4) if (column[i] > 0) ink++;
    const labels = [...document.querySelectorAll('#chart .u-axis')].length;
    return { ink, labels, ticks: u.axes[1]._values };
  });
  expect(edge.ticks && edge.ticks.some((t) => /\.\d\d$/.test(t)), `no label with two decimals: ${JSON.stringify(edge.ticks)}`);
  expect(edge.ink === 0, `a y-axis label is cut at the left edge (${edge.ink} pixels of ink there): ${JSON.stringify(edge.ticks)}`);
  // Ten minutes of points: at least three time labels, the last not cut
  // at the right edge.
  const late = await page.evaluate(() => {
    const u = document.querySelector('#chart').uplot;
    const start = u.data[0][0];
    const times = Array.from({ length: 121 }, (_, i) => start + 5 * i);
    // Levels that do not move: an axis around them, not 0 to 150.
    u.setData([times, times.map(() => 73), times.map(() => 73)]);
    const canvas = document.querySelector('#chart canvas');
    const column = canvas.getContext('2d').getImageData(canvas.width - 2, 0, 2, canvas.height).data;
    let ink = 0;
    for (let i = 3; i < column.length; i += 4) if (column[i] > 0) ink++;
    return { labels: u.axes[0]._values, ink, range: [u.scales.y.min, u.scales.y.max] };
  });
  expect(late.range[0] >= 71 && late.range[1] <= 75, `a flat level's axis runs ${JSON.stringify(late.range)}`);
  expect(late.labels && late.labels.length >= 3, `ten minutes carry the time labels ${JSON.stringify(late.labels)}`);
  expect(late.ink === 0, `a time label is cut at the right edge (${late.ink} pixels of ink there): ${JSON.stringify(late.labels)}`);
  expectClean(seen);
};
