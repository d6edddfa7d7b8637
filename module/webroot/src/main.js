/*! corvelle's WebUI page, MIT licence, the corvelle authors. Bundled in
 * this file: uPlot 1.6.32, Copyright (c) 2025 Leon Sorokin, MIT licence,
 * https://github.com/leeoniya/uPlot */
// corvelle's page in the root manager. For as long as it is looked at, one
// command of the module's follows the battery and hands over a report
// every five seconds; the switch runs the module's hold.sh through the
// same report. Every command is a fixed string: nothing read or typed here
// goes into one. Text from the phone is only ever set as text.
import uPlot from 'uplot';
import 'uplot/dist/uPlot.min.css';
import './style.css';
import {
  decodeReport, parseReport, parseLines, realPercent, shownPercent, stateText, figureTexts, holdView, failedText,
  pushPoint, reportProblems, isOlder,
} from './report.js';
import { makeFollower } from './follower.js';
import { HEADINGS, TEXTS } from './texts.js';

const MODULE = '/data/adb/modules/corvelle';
// Each command checks first that it runs as root: a manager that was
// refused root runs it in an unprivileged shell instead, and the page then
// says so rather than show that shell's errors.
const AS_ROOT = '[ "$(id -u)" = 0 ] || (exit 77) && ';
const NOT_ROOT = 77;
// report.sh's status for a report it ended at its deadline.
const OVERDUE = 124;
// This visit's name: each follower's token (report.sh --visit) and each
// answer's callback begin with it, so that neither another page's late
// --unfollow nor an old page's answers, which the apps hand to whatever
// page the WebView now shows, are taken for this one's.
const VISIT = Array.from(crypto.getRandomValues(new Uint8Array(6)), (b) => b.toString(16).padStart(2, '0')).join('');
// A switch's answer, what hold.sh did, comes within this; report.sh ends
// hold.sh at six seconds.
const SWITCH_MS = 8000;
// The report in base64, which every bridge hands over intact: at once, then
// every five seconds while the page is seen; and once after a switch of
// the hold, after a line of what the switch did. --unfollow ends the
// follower when the page is hidden or gone; the follower adds its token
// (--visit) to both.
const FOLLOW = `sh ${MODULE}/report.sh --encoded --follow`;
const UNFOLLOW = `sh ${MODULE}/report.sh --unfollow`;
const HOLD = {
  on: `sh ${MODULE}/report.sh --encoded --hold on`,
  off: `sh ${MODULE}/report.sh --encoded --hold off`,
};
// An answer's name stays this long after its exit: an app may send an
// 'error' after it.
const NAME_KEPT_MS = 60000;
const POINTS = 4320; // six hours of reports
// The chart outlives the page by this much, for an app that makes the
// page anew when the phone is turned.
const CHART_KEY = 'corvelle.chart';
const CHART_KEPT_MS = 60000;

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

// What is wrong, from each of the three places that can say so: the
// follower, the last report, the last switch.
// follower.retry() once the follower exists.
const problems = { follow: null, retry: false, report: [], hold: null };
let retryNow = () => {};
function showProblems() {
  const all = [problems.follow, ...problems.report, problems.hold].filter(Boolean);
  const box = $('problems');
  const shown = all.map(([zh, en]) => {
    const p = document.createElement('p');
    both(p, zh, en);
    return p;
  });
  // A follower that failed or was given up: tried again later by itself,
  // or now.
  if (problems.follow && problems.retry) {
    const button = document.createElement('button');
    button.id = 'retry';
    button.type = 'button';
    both(button, ...TEXTS.retryNow);
    button.addEventListener('click', () => retryNow());
    shown.splice(1, 0, button);
  }
  box.replaceChildren(...shown);
  box.hidden = all.length === 0;
}

// start(command, onLine) -> a promise of { errno, stderr }: command run as
// root (AS_ROOT) by the bridge's spawn. Every app builds the root shell
// inside spawn, so the call holds the page until the shell has started;
// the command's lines then come one by one, to onLine, and its exit after
// them, late where the app's thread pool is busy. It rejects with [zh, en]
// when there is no bridge or it throws: WebUI X throws when root is
// refused, where the others give an unprivileged shell.
let spawned = 0;
function start(command, onLine) {
  return new Promise((resolve, reject) => {
    const ksu = window.ksu;
    if (typeof ksu === 'undefined' || typeof ksu.spawn !== 'function') {
      reject(TEXTS.noBridge);
      return;
    }
    const name = `corvelle_spawn_${VISIT}_${spawned++}`;
    const errors = [];
    window[name] = {
      stdout: { emit: (event, data) => event === 'data' && onLine(String(data)) },
      stderr: { emit: (event, data) => event === 'data' && errors.push(String(data)) },
      emit: (event, code) => {
        if (event !== 'exit') return;
        setTimeout(() => delete window[name], NAME_KEPT_MS);
        resolve({ errno: Number(code), stderr: errors.join('\n') });
      },
    };
    try {
      ksu.spawn(AS_ROOT + command, '[]', '{}', name);
    } catch (error) {
      delete window[name];
      // A Java exception is the app failing to build its root shell.
      // The command as the page names it, without a follower's token.
      const named = command.replace(/ --visit [0-9a-f]+-\d+$/, '');
      reject(/Java exception/.test(String(error)) ? TEXTS.rootRefused : TEXTS.cannotRun(named, error));
    }
  });
}

// ended(command, end) -> [zh, en] for a command that ended with a failure.
function ended(command, end) {
  if (end.errno === NOT_ROOT) return TEXTS.rootRefused;
  return end.errno === OVERDUE ? TEXTS.overdue(command) : failedText(command, end);
}

// The chart: the real level against the level shown, one point a report.
// The level shown moves in whole steps, and is drawn so.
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
const MINUTE = 60; // the narrowest time axis, in seconds
let measure = null;
function axisSize(u, labels) {
  measure = measure || document.createElement('canvas').getContext('2d');
  measure.font = AXIS_FONT;
  const widest = Math.max(0, ...(labels || []).map((label) => measure.measureText(String(label)).width));
  return Math.ceil(widest) + TICK + GAP + 4;
}
// The levels' axis: around the values with a little room, a point either
// side of a series that does not move, rather than uPlot's 0 to 150.
const LABEL_HALF = 32;
function levelRange(u, min, max) {
  if (min === null || max === null) return [0, 100];
  if (max === min) return [min - 1, max + 1];
  return uPlot.rangeNum(min, max, 0.1, true);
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
    // Room at the right for half of the last time label, centred on its tick.
    padding: [8, LABEL_HALF, 0, 0],
    scales: { x: { time: true }, y: { range: levelRange } },
    series: [
      {},
      { label: TEXTS.realSeries, stroke: cssColor('--real'), width: 2 },
      { label: TEXTS.shownSeries, stroke: cssColor('--shown'), width: 2, paths: uPlot.paths.stepped({ align: 1 }) },
    ],
    // A label every 60 px at most: ten minutes carry five.
    axes: [{ ...axis, values: clock, space: 60 }, { ...axis, size: axisSize }],
    legend: { live: false },
    cursor: { drag: { x: false, y: false } },
  }, series, $('chart'));
  $('chart').uplot = chart; // what it draws, for the page's tests to read
}
// The time axis is at least a minute wide, ending at the last point: a
// single point has a time axis to stand on (uPlot's own widening of one
// point takes seconds for milliseconds).
function drawChart() {
  if (!chart) makeChart();
  const times = series[0];
  const last = times[times.length - 1];
  if (times.length > 0 && last - times[0] < MINUTE) {
    chart.setData(series, false);
    chart.setScale('x', { min: last - MINUTE, max: last });
  } else {
    chart.setData(series);
  }
}
function addPoint(real, shown) {
  pushPoint(series, [Date.now() / 1000, real, shown], POINTS);
  drawChart();
  try {
    localStorage.setItem(CHART_KEY, JSON.stringify({ at: Date.now(), series }));
  } catch {
    // No storage: the chart starts again with the page.
  }
}
// The points of a page made anew a moment ago, as when the phone is
// turned; a chart older than that is another visit's.
function keptChart() {
  try {
    const kept = JSON.parse(localStorage.getItem(CHART_KEY));
    if (kept && Date.now() - kept.at < CHART_KEPT_MS && Array.isArray(kept.series) && kept.series.length === 3) {
      kept.series.forEach((values, i) => series[i].push(...values.slice(-POINTS)));
      drawChart();
    }
  } catch {
    // Nothing kept, or nothing readable: a new chart.
  }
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
  if (texts.status.zh === texts.status.en) $('status').textContent = texts.status.en;
  else both($('status'), texts.status.zh, texts.status.en);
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

// The switch is disabled while its command runs, and the reports that
// come meanwhile leave it as the person put it.
let holdBusy = false;
function showHold(values) {
  const view = holdView(values);
  const input = $('hold');
  input.disabled = holdBusy || !view.known;
  if (holdBusy) return;
  input.checked = view.on;
  both($('hold-text'), view.zh, view.en);
}

function showLog(lines) {
  $('log').textContent = lines.length ? lines.join('\n') : TEXTS.logEmpty.join(' ');
}

// answered(): one more answer taken in, a report or a problem, for the
// page's tests; read(): a report read, the time of which the header gives.
let answers = 0;
function answered() {
  showProblems();
  answers += 1;
  document.body.dataset.refreshes = String(answers);
}
function read() {
  const now = new Date().toLocaleTimeString('en-GB');
  both($('updated'), ...TEXTS.updated(now));
  answered();
}

// notBefore: when the last switch's own report was read, on the phone's
// clock. A report of the follower's read before it tells of the hold as it
// was, and is not shown.
let notBefore = null;
let shownValues = null;
// show(line): one report, as a command gave it. Returns its values, or null.
function show(line) {
  const text = decodeReport(line);
  if (text === null) {
    problems.report = [TEXTS.notBase64(String(line).slice(0, 60))];
    answered();
    return null;
  }
  const report = parseReport(text);
  if (!report.ok) {
    problems.report = [[report.zh, report.en]];
    answered();
    return null;
  }
  const { values, log } = report;
  if (isOlder(values, notBefore)) return null;
  shownValues = values;
  showState(values);
  showFigures(values);
  showHold(values);
  showLog(log);
  problems.report = reportProblems(values);
  addPoint(realPercent(values), shownPercent(values));
  read();
  return values;
}

const follower = makeFollower({
  run: start,
  command: FOLLOW,
  unfollow: UNFOLLOW,
  visit: VISIT,
  onLine: show,
  say: (words, retry = false) => {
    const was = problems.follow;
    problems.follow = words;
    problems.retry = Boolean(words && retry);
    if (words) answered();
    else if (was) showProblems();
  },
  failed: (end) => ended(FOLLOW, end),
  isHidden: () => document.hidden,
  clock: { now: () => Date.now(), setTimeout: (f, ms) => setTimeout(f, ms), clearTimeout: (t) => clearTimeout(t) },
});
retryNow = () => follower.retry();
document.addEventListener('visibilitychange', () => {
  if (document.hidden) follower.leave();
  else follower.follow();
});
window.addEventListener('pagehide', () => follower.leave());

// painted(): after the page has drawn what was just set, or a tenth of a
// second where it draws nothing (hidden).
const painted = () => new Promise((resolve) => {
  const timer = setTimeout(resolve, 100);
  requestAnimationFrame(() => setTimeout(() => {
    clearTimeout(timer);
    resolve();
  }, 0));
});

// switchAnswer(command) -> a promise of { line, done } for the first line
// of the command's output, what the switch did; of { end } when it ends
// without one; of { silent: true } when none comes within SWITCH_MS. Its
// report comes after that line, and is shown as the follower's are; done
// settles once it has come, the command has ended, or SWITCH_MS more have
// passed. Its exit may wait for the app's busy thread pool.
function switchAnswer(command) {
  return new Promise((resolve, reject) => {
    let lines = 0;
    let finish;
    const done = new Promise((settle) => { finish = settle; });
    const timer = setTimeout(() => resolve({ silent: true }), SWITCH_MS);
    start(command, (line) => {
      lines += 1;
      if (lines === 1) {
        clearTimeout(timer);
        setTimeout(finish, SWITCH_MS);
        resolve({ line, done });
      } else {
        show(line);
        finish();
      }
    }).then((end) => {
      clearTimeout(timer);
      finish();
      resolve({ end });
    }, (error) => {
      clearTimeout(timer);
      finish();
      reject(error);
    });
  });
}

// switched(line) -> the switch's values (hold.sh's status and what it
// said, the hold as it now is, when it was read), or null when the line
// cannot be read, which is then said.
function switched(line) {
  const text = decodeReport(line);
  const answer = text === null ? { ok: false } : parseLines(text);
  if (!answer.ok) {
    problems.hold = text === null ? TEXTS.notBase64(String(line).slice(0, 60)) : [answer.zh, answer.en];
    return null;
  }
  return answer.values;
}

async function switchHold() {
  const input = $('hold');
  const want = input.checked ? 'on' : 'off';
  const command = HOLD[want];
  holdBusy = true;
  input.disabled = true;
  both($('hold-text'), ...TEXTS.switching);
  problems.hold = null;
  let answer = {};
  // The app holds the page while it builds the shell: it says so first.
  await painted();
  try {
    answer = await switchAnswer(command);
    if (answer.end && answer.end.errno !== 0) problems.hold = ended(command, answer.end);
    if (answer.silent) problems.hold = TEXTS.switchSilent(SWITCH_MS / 1000);
  } catch (error) {
    problems.hold = error;
  }
  holdBusy = false;
  // What the switch did, read after hold.sh: no report older shows.
  const values = answer.line === undefined ? null : switched(answer.line);
  if (values) {
    notBefore = values.get('uptime') ?? null;
    const status = values.get('hold_status');
    if (status !== '0') {
      problems.hold = failedText(`hold.sh ${want}`, { errno: status ?? '?', stderr: values.get('hold_said') ?? '' });
    }
    const view = holdView(values);
    if (view.known) {
      input.checked = view.on;
      both($('hold-text'), view.zh, view.en);
      showProblems();
      // Pressed again once its report has come.
      await answer.done;
      input.disabled = false;
    } else if (shownValues) {
      showHold(shownValues);
    } else {
      input.disabled = false;
    }
  } else if (shownValues) {
    // Nothing read of the switch: the hold as last shown, until the next
    // report.
    showHold(shownValues);
  } else {
    input.disabled = false;
  }
  answered();
}

document.addEventListener('DOMContentLoaded', () => {
  // The headings and labels, from the page's table of its own words.
  document.querySelectorAll('[data-text]').forEach((element) => both(element, ...HEADINGS[element.dataset.text]));
  $('hold').addEventListener('change', switchHold);
  keptChart();
  follower.follow();
});
