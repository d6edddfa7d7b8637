// The module's report, as report.sh prints it: one key=value line per
// figure, log= lines last. A figure the phone could not read is "?".

const STATES = new Set(['running', 'stopped', 'not_started']);
const KEY = /^[a-z_]+$/;

// parseReport(text) -> { ok: true, values, log } or { ok: false, zh, en }.
export function parseReport(text) {
  const values = new Map();
  const log = [];
  const lines = String(text).split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  for (let i = 0; i < lines.length; i++) {
    const line = lines[i];
    const at = line.indexOf('=');
    const key = at > 0 ? line.slice(0, at) : '';
    if (!KEY.test(key)) {
      const shown = line.length > 60 ? `${line.slice(0, 60)}…` : line;
      return {
        ok: false,
        zh: `报告格式不对：第 ${i + 1} 行不是“键=值”：${shown}`,
        en: `The report is malformed: line ${i + 1} is not key=value: ${shown}`,
      };
    }
    const value = line.slice(at + 1);
    if (key === 'log') log.push(value);
    else values.set(key, value);
  }
  const state = values.get('state');
  if (!STATES.has(state)) {
    return {
      ok: false,
      zh: `报告格式不对：没有可识别的 state（${state === undefined ? '缺失' : state}）`,
      en: `The report is malformed: no state it knows (${state === undefined ? 'missing' : state})`,
    };
  }
  return { ok: true, values, log };
}

// figure(values, key): the value, or null when it is absent or unreadable.
export function figure(values, key) {
  const value = values.get(key);
  return value === undefined || value === '' || value === '?' ? null : value;
}

// The real level as a number of percent, from the reading and its file:
// capacity_raw counts hundredths, real_capacity whole percent.
export function realPercent(values) {
  const real = figure(values, 'real');
  const file = figure(values, 'real_file');
  if (real === null || file === null || !/^-?\d+$/.test(real)) return null;
  return file.endsWith('capacity_raw') ? Number(real) / 100 : Number(real);
}

export function shownPercent(values) {
  const shown = figure(values, 'shown');
  return shown !== null && /^-?\d+$/.test(shown) ? Number(shown) : null;
}

// The figures a running phone always has, with their names.
export const FIGURES = [
  ['real', '实际电量', 'real level'],
  ['shown', '显示电量（battery/capacity）', 'level shown (battery/capacity)'],
  ['status', '电池状态（battery/status）', 'battery status (battery/status)'],
  ['current', '电流（battery/current_now）', 'current (battery/current_now)'],
];

// missingFigures(values) -> the [key, zh, en] of each figure not read.
export function missingFigures(values) {
  return FIGURES.filter(([key]) => figure(values, key) === null);
}
