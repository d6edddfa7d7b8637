/*! corvelle's WebUI page, MIT licence, the corvelle authors. Bundled in
 * this file: uPlot 1.6.32, Copyright (c) 2025 Leon Sorokin, MIT licence,
 * https://github.com/leeoniya/uPlot; kernelsu 1.0.6 by weishu, Apache
 * License 2.0, https://github.com/tiann/KernelSU */
// corvelle's page in the root manager. Every five seconds it runs the
// module's report through the manager's bridge and shows it; the switch
// runs the module's own hold.sh. Every command is a fixed string: nothing
// read or typed here goes into one. Text from the phone is only ever set
// as text.
import { exec } from 'kernelsu';
import uPlot from 'uplot';
import 'uplot/dist/uPlot.min.css';
import './style.css';
import {
  decodeReport, parseReport, realPercent, shownPercent, missingFigures, stateText, figureTexts, holdView, failedText,
  pushPoint,
} from './report.js';

const MODULE = '/data/adb/modules/corvelle';
// The report in base64, which every bridge hands over intact.
const REPORT = `sh ${MODULE}/report.sh --encoded`;
const HOLD = { on: `sh ${MODULE}/hold.sh on`, off: `sh ${MODULE}/hold.sh off` };
const EVERY_MS = 5000;
const ANSWER_MS = 10000;
const POINTS = 4320; // six hours of refreshes

const $ = (id) => document.getElementById(id);

// both(element, zh, en): the element's text in both languages.
function both(element, zh, en) {
  const z = document.createElement('span');
  z.lang = 'zh';
  z.textContent = zh;
  const e = document.createElement('span');
  e.lang = 'en';
  e.textContent = en;
  element.replaceChildren(z, e);
}

function showProblems(problems) {
  const box = $('problems');
  box.replaceChildren(...problems.map(([zh, en]) => {
    const p = document.createElement('p');
    both(p, zh, en);
    return p;
  }));
  box.hidden = problems.length === 0;
}

// run(command) -> { errno, stdout, stderr }, or throws with both languages.
async function run(command) {
  if (typeof window.ksu === 'undefined' || typeof window.ksu.exec !== 'function') {
    throw [
      '找不到 root 管理器的 JavaScript 接口（ksu）：请在 KernelSU、APatch 或 WebUI 应用中打开本页。',
      "The root manager's JavaScript bridge (ksu) is missing: open this page in KernelSU, APatch or a WebUI app.",
    ];
  }
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject([
      `命令 ${ANSWER_MS / 1000} 秒内没有回应：${command}`,
      `No answer in ${ANSWER_MS / 1000} seconds from: ${command}`,
    ]), ANSWER_MS);
  });
  try {
    return await Promise.race([exec(command), late]);
  } catch (error) {
    if (Array.isArray(error)) throw error;
    throw [`无法运行命令 ${command}：${error}`, `Cannot run ${command}: ${error}`];
  } finally {
    clearTimeout(timer);
  }
}

// The chart: the real level against the level shown, one point a refresh.
const series = [[], [], []];
let chart = null;
function cssColor(name) {
  return getComputedStyle(document.documentElement).getPropertyValue(name).trim();
}
function chartWidth() {
  return Math.max(240, $('chart').clientWidth);
}
// The y-axis is as wide as its widest label: "73.15" needs more room than
// "73", and a fixed width would cut it at the left edge.
const AXIS_FONT = '12px system-ui, "Noto Sans CJK SC", sans-serif';
const TICK = 10; // uPlot's tick length and its gap to the labels
const GAP = 5;
let measure = null;
function axisSize(u, labels) {
  measure = measure || document.createElement('canvas').getContext('2d');
  measure.font = AXIS_FONT;
  const widest = Math.max(0, ...(labels || []).map((label) => measure.measureText(String(label)).width));
  return Math.ceil(widest) + TICK + GAP + 4;
}
function makeChart() {
  const axis = {
    stroke: cssColor('--fg'), font: AXIS_FONT, gap: GAP,
    grid: { stroke: cssColor('--line') }, ticks: { stroke: cssColor('--line'), size: TICK },
  };
  const clock = (u, ticks) => ticks.map((t) => new Date(t * 1000).toLocaleTimeString('en-GB'));
  chart = new uPlot({
    width: chartWidth(),
    height: 200,
    scales: { x: { time: true }, y: { auto: true } },
    series: [
      {},
      { label: '实际 real %', stroke: cssColor('--real'), width: 2 },
      { label: '显示 shown %', stroke: cssColor('--shown'), width: 2, dash: [6, 4] },
    ],
    axes: [{ ...axis, values: clock, space: 80 }, { ...axis, size: axisSize }],
    legend: { live: false },
    cursor: { drag: { x: false, y: false } },
  }, series, $('chart'));
  $('chart').uplot = chart; // what it draws, for the page's tests to read
}
function addPoint(real, shown) {
  pushPoint(series, [Date.now() / 1000, real, shown], POINTS);
  if (!chart) makeChart();
  chart.setData(series);
}
window.addEventListener('resize', () => chart && chart.setSize({ width: chartWidth(), height: 200 }));

function showState(values) {
  $('state-card').className = `card ${values.get('state')}`;
  const { zh, en } = stateText(values);
  both($('state'), zh, en);
}

function showFigures(values) {
  const texts = figureTexts(values);
  $('real').textContent = texts.real;
  $('shown').textContent = texts.shown;
  $('status').textContent = texts.status;
  // The current as people read it, "250 mA" and which way it flows, with
  // the kernel's own figure beside it in small type.
  const current = texts.current;
  $('current').textContent = current === null ? '?' : current.main;
  if (current && current.zh) {
    const flow = document.createElement('small');
    flow.className = 'flow';
    both(flow, current.zh, current.en);
    $('current').append(flow);
  }
  if (current && current.raw) {
    const raw = document.createElement('small');
    raw.className = 'raw';
    raw.textContent = current.raw;
    $('current').append(raw);
  }
  both($('real-file'), texts.realFile.zh, texts.realFile.en);
}

let holdBusy = false;
let holdProblem = null; // the last switch's failure, shown until one works
function showHold(values) {
  const view = holdView(values);
  const input = $('hold');
  input.disabled = holdBusy || !view.known;
  input.checked = view.on;
  both($('hold-text'), view.zh, view.en);
}

function showLog(lines) {
  $('log').textContent = lines.length ? lines.join('\n') : '（日志为空 / the log is empty）';
}

let refreshes = 0;
// switches: how many times the switch has been used. A report asked for
// before the latest use may answer after it, on a bridge that answers late,
// and tells of the hold as it was: it is not shown, and another is read.
let switches = 0;
async function refreshOnce() {
  const problems = [];
  const asked = switches;
  try {
    const answer = await run(REPORT);
    if (asked !== switches) {
      refreshAgain = true;
      return;
    }
    const text = answer.errno === 0 ? decodeReport(answer.stdout) : null;
    if (answer.errno !== 0) {
      problems.push(failedText(REPORT, answer));
    } else if (text === null) {
      const shown = String(answer.stdout).slice(0, 60);
      problems.push([`报告格式不对：不是 base64：${shown}`, `The report is malformed: not base64: ${shown}`]);
    } else {
      const report = parseReport(text);
      if (!report.ok) {
        problems.push([report.zh, report.en]);
      } else {
        const { values, log } = report;
        showState(values);
        showFigures(values);
        showHold(values);
        showLog(log);
        for (const [, zh, en] of missingFigures(values)) {
          problems.push([`读不到${zh}`, `Cannot read the ${en}`]);
        }
        addPoint(realPercent(values), shownPercent(values));
      }
    }
  } catch (error) {
    problems.push(error);
  }
  if (holdProblem) problems.push(holdProblem);
  showProblems(problems);
  refreshes += 1;
  const now = new Date().toLocaleTimeString('en-GB');
  both($('updated'), `更新于 ${now}`, `updated ${now}`);
  document.body.dataset.refreshes = String(refreshes);
}

// refresh(): one report at a time. A refresh asked for while one is
// waiting for its answer runs once that one is done, so that what is shown
// last was read last, and a slow bridge never piles reports up.
let refreshing = null;
let refreshAgain = false;
function refresh() {
  if (refreshing) {
    refreshAgain = true;
    return refreshing;
  }
  refreshing = (async () => {
    do {
      refreshAgain = false;
      await refreshOnce();
    } while (refreshAgain);
    refreshing = null;
  })();
  return refreshing;
}

async function switchHold() {
  const input = $('hold');
  const want = input.checked ? 'on' : 'off';
  switches += 1;
  holdBusy = true;
  input.disabled = true;
  holdProblem = null;
  try {
    const answer = await run(HOLD[want]);
    if (answer.errno !== 0) holdProblem = failedText(HOLD[want], answer);
  } catch (error) {
    holdProblem = error;
  }
  holdBusy = false;
  await refresh();
}

// Every five seconds while the page is visible, and at once when it is
// shown again: each report is a root shell of the manager's, and a page
// nobody sees needs none.
let timer = null;
async function loop() {
  timer = null;
  if (document.hidden) return;
  await refresh();
  if (!document.hidden && timer === null) timer = setTimeout(loop, EVERY_MS);
}
document.addEventListener('visibilitychange', () => {
  if (document.hidden) {
    clearTimeout(timer);
    timer = null;
  } else if (timer === null && !refreshing) {
    loop();
  }
});

document.addEventListener('DOMContentLoaded', () => {
  $('hold').addEventListener('change', switchHold);
  loop();
});
