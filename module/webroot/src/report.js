// The module's report, as report.sh prints it: one key=value line per
// figure, log= lines last. A figure the phone could not read is "?".

const STATES = new Set(['running', 'waiting', 'stopped', 'not_started']);
const KEY = /^[a-z_]+$/;

// decodeReport(text) -> the report's text from report.sh --encoded's one
// line of base64, as UTF-8, or null when it is not base64. The bridge may
// have dropped the newline or added white space; nothing else it does can
// touch these characters.
export function decodeReport(text) {
  const clean = String(text).replace(/\s+/g, '');
  if (!/^[A-Za-z0-9+/]*={0,2}$/.test(clean) || clean.length % 4 !== 0) return null;
  let binary;
  try {
    binary = atob(clean);
  } catch {
    return null;
  }
  const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
  return new TextDecoder('utf-8').decode(bytes);
}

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

// The real level as a number of percent, as the report gives it, or null
// where it gives none: a reading whose scale the module could not confirm
// is no percentage.
export function realPercent(values) {
  const percent = /^(-?\d+(?:\.\d+)?) %$/.exec(figure(values, 'real_percent') ?? '');
  return percent ? Number(percent[1]) : null;
}

export function shownPercent(values) {
  const shown = figure(values, 'shown');
  return shown !== null && /^-?\d+$/.test(shown) ? Number(shown) : null;
}

// isOlder(values, since): whether the report began before since, both as
// the phone's uptime in seconds; a report or a since without one is not.
export function isOlder(values, since) {
  const at = figure(values, 'uptime');
  return at !== null && since !== null && Number(at) < Number(since);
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

// reportProblems(values) -> [[zh, en], ...]: each figure the report could
// not read, and the last error its commands wrote.
export function reportProblems(values) {
  const said = missingFigures(values).map(([, zh, en]) => [`读不到${zh}`, `Cannot read the ${en}`]);
  const error = figure(values, 'error');
  if (error !== null) said.push([`报告出错：${error}`, `The report met an error: ${error}`]);
  return said;
}

// What the page shows, as text, from the report's values: each function
// here is pure, and main.js only puts its results in place.

// levelWords(values) -> [zh, en]: what became of the level shown once
// corvelle stopped, as service.sh handed battery/capacity back.
export function levelWords(values) {
  const shown = figure(values, 'level_shown');
  const level = shown === null ? '?' : /^-?\d+$/.test(shown) ? `${shown} %` : shown;
  switch (figure(values, 'level_after')) {
    case 'kept': return [`手机显示电量计自己的电量（停止时为 ${level}），由模块保持同步`, `The phone shows the gauge's own level (${level} when corvelle stopped), kept in step by the module`];
    case 'own': return [`手机重新显示自己的电量：${level}`, `The phone shows its own level again, ${level},`];
    case 'frozen': return [`显示的电量停在 ${level}，不再更新`, `The level shown is frozen at ${level} and no longer updated`];
    case 'unchanged': return [`无法交还驱动自己的电量，battery/capacity 读数为 ${level}`, `The driver's own level could not be given back, and battery/capacity reads ${level}`];
    case 'not_written': return [`corvelle 没有写入过电量，显示的 ${level} 是系统自己的`, `Nothing was written to battery/capacity, and the level shown, ${level}, is the system's own,`];
    default: return ['显示的电量停在最后写入的数值，不再更新', 'The level shown stays at the last figure written and is no longer updated'];
  }
}

// stateText(values) -> { zh, en }: the state line.
export function stateText(values) {
  const state = values.get('state');
  const why = [figure(values, 'why_zh') ?? '原因不明', figure(values, 'why_en') ?? 'unknown cause'];
  if (state === 'running') {
    const pid = figure(values, 'pid') ?? '?';
    const since = figure(values, 'since');
    const source = figure(values, 'source');
    const choiceZh = figure(values, 'choice_zh');
    const choiceEn = figure(values, 'choice_en');
    const file = source ? source.replace(/^.*\/power_supply\//, '') : null;
    return {
      zh: `运行中 · PID ${pid}${since ? ` · 自 ${since} 起` : ''}${file ? ` · 跟随 ${file}` : ''}${choiceZh ? `（${choiceZh}）` : ''}`,
      en: `running · pid ${pid}${since ? ` · since ${since}` : ''}${file ? ` · on ${file}` : ''}${choiceEn ? ` (${choiceEn})` : ''}`,
    };
  }
  if (state === 'stopped') {
    const status = figure(values, 'exit_status') ?? '?';
    const [levelZh, levelEn] = levelWords(values);
    return {
      zh: `已停止：退出状态 ${status}（${why[0]}）。${levelZh}，直到下次开机。`,
      en: `stopped: exit status ${status} (${why[1]}). ${levelEn} until the next boot.`,
    };
  }
  if (state === 'waiting') {
    return { zh: `等待中：${why[0]}；每分钟重新检查`, en: `waiting: ${why[1]}; checking again every minute` };
  }
  return { zh: `未启动：${why[0]}`, en: `not started: ${why[1]}` };
}

const FLOW = { charging: ['充电', 'charging'], discharging: ['放电', 'discharging'], not_charging: ['未充电', 'not charging'] };

// figureTexts(values) -> the battery card's texts: real, shown and status
// as they are shown, "?" for what could not be read, as the report has it; current as { main, zh, en, raw }, its size in mA, the
// way it flows in both languages (null when it is zero) and the kernel's
// own figure in µA, or null when it was not read; and the line on where the
// real level comes from, as { zh, en }.
export function figureTexts(values) {
  const real = figure(values, 'real');
  const status = figure(values, 'status');
  const shown = figure(values, 'shown');
  const current = figure(values, 'current');
  const file = figure(values, 'real_file');
  let currentText = null;
  if (current !== null) {
    const milliamps = figure(values, 'current_ma');
    const [zh, en] = FLOW[figure(values, 'current_flow')] ?? [null, null];
    currentText = milliamps === null
      ? { main: `${current} µA`, zh: null, en: null, raw: null }
      : { main: `${milliamps} mA`, zh, en, raw: `${current} µA` };
  }
  return {
    real: realPercent(values) === null ? '?' : figure(values, 'real_percent'),
    shown: shown === null ? '?' : `${shown} %`,
    status: { zh: figure(values, 'status_zh') ?? status ?? '?', en: status ?? '?' },
    current: currentText,
    realFile: realFileText(file, real, realPercent(values) !== null),
  };
}

// realFileText(file, real, isPercent) -> { zh, en }: where the real level
// comes from, and why no percentage is shown where none is.
function realFileText(file, real, isPercent) {
  if (!file) {
    return { zh: '本机没有 bms/capacity_raw 或 bms/real_capacity', en: 'neither bms/capacity_raw nor bms/real_capacity exists' };
  }
  const zh = `实际电量来自 ${file}：${real ?? '?'}`;
  const en = `real level from ${file}: ${real ?? '?'}`;
  if (isPercent || real === null) return { zh, en };
  return { zh: `${zh}（不能确定是百分之几）`, en: `${en} (its scale is not confirmed, so no percentage)` };
}

// holdView(values) -> { known, on, zh, en }: the switch, and what it means.
// A hold the report could not read leaves the switch unknown, and says so.
export function holdView(values) {
  const hold = figure(values, 'hold');
  const noteZh = figure(values, 'hold_note_zh');
  const noteEn = figure(values, 'hold_note_en');
  const note = (view) => (noteZh === null ? view
    : { ...view, zh: `${view.zh}（${noteZh}）`, en: `${view.en} (${noteEn ?? ''})` });
  if (hold === 'on') {
    return note({ known: true, on: true, zh: '开启：充满后显示 99，直到电池报告充电完成，再显示 100。',
      en: 'on: 99 at full until the battery reports that charging has finished, then 100.' });
  }
  if (hold === 'off') {
    return note({ known: true, on: false, zh: '关闭：电池读数一满即显示 100。', en: 'off: 100 as soon as the battery reads full.' });
  }
  return { known: false, on: false, zh: '读不到满电保持的状态，开关暂不可用。',
    en: "The hold's state could not be read, so the switch is disabled." };
}

// failedText(command, answer) -> [zh, en]: a command that ran and failed,
// with the last line of what it said on its standard error: the error
// itself, where a warning may come before it.
export function failedText(command, answer) {
  const said = String(answer.stderr ?? '').trim().split('\n').slice(-1)[0];
  return [
    `命令失败（errno ${answer.errno}）：${command}${said ? `：${said}` : ''}`,
    `The command failed (errno ${answer.errno}): ${command}${said ? `: ${said}` : ''}`,
  ];
}

// pushPoint(series, point, limit): the point's values at the end of each
// series, and the oldest point dropped from every series together once
// there are more than limit.
export function pushPoint(series, point, limit) {
  point.forEach((value, i) => series[i].push(value));
  while (series[0].length > limit) series.forEach((values) => values.shift());
  return series;
}
