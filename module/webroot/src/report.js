// The module's report, as report.sh prints it: one key=value line per
// figure, log= lines last. A figure the phone could not read is "?".

import { FIGURES, TEXTS } from './texts.js';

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
      const [zh, en] = TEXTS.notKeyValue(i + 1, line);
      return { ok: false, zh, en };
    }
    const value = line.slice(at + 1);
    if (key === 'log') log.push(value);
    else values.set(key, value);
  }
  const state = values.get('state');
  if (!STATES.has(state)) {
    const [zh, en] = TEXTS.noState(state);
    return { ok: false, zh, en };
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
  const number = figure(values, 'real_number');
  return number !== null && /^-?\d+(?:\.\d+)?$/.test(number) ? Number(number) : null;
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

// missingFigures(values) -> the [key, zh, en] of each figure not read.
export function missingFigures(values) {
  return FIGURES.filter(([key]) => figure(values, key) === null);
}

// reportProblems(values) -> [[zh, en], ...]: each figure the report could
// not read, and the last error its commands wrote.
export function reportProblems(values) {
  const said = missingFigures(values).map(TEXTS.cannotRead);
  const error = figure(values, 'error');
  if (error !== null) said.push(TEXTS.reportError(error));
  return said;
}

// What the page shows, from the report's values. The sentences are the
// module's own (its words.sh), in the report's _zh and _en keys, as the
// action button and the notification lay them out too: each function here
// only chooses and places them, and main.js puts its results in place.

// said(values, key) -> [zh, en]: the report's sentence under key, or null.
function said(values, key) {
  const zh = figure(values, `${key}_zh`);
  const en = figure(values, `${key}_en`);
  return zh === null && en === null ? null : [zh ?? '', en ?? ''];
}

// sentences(parts) -> { zh, en }: the sentences given, each ended, in order.
function sentences(parts) {
  const given = parts.filter(Boolean);
  return {
    zh: given.map(([zh]) => `${zh}。`).join(''),
    en: given.map(([, en]) => `${en}.`).join(' '),
  };
}

// stateText(values) -> { zh, en }: the state line: how corvelle stands,
// why that file, how a wait goes on, the figures behind them, what to do
// and what became of the level shown.
export function stateText(values) {
  return sentences([said(values, 'state') ?? ['?', '?'], said(values, 'choice'), said(values, 'waiting'),
    said(values, 'figures'), said(values, 'advice'), said(values, 'level')]);
}

// figureTexts(values) -> the battery card's texts: real, shown and status
// as they are shown, "?" for what could not be read, as the report has it;
// current as { main, zh, en, raw }, its size in mA, the way it flows in
// both languages (null when it is zero) and the kernel's own figure in µA,
// or null when it was not read; and the line on where the real level comes
// from, as { zh, en }.
export function figureTexts(values) {
  const status = figure(values, 'status');
  const shown = figure(values, 'shown');
  const current = figure(values, 'current');
  let currentText = null;
  if (current !== null) {
    const milliamps = figure(values, 'current_ma');
    const [zh, en] = said(values, 'flow') ?? [null, null];
    currentText = milliamps === null
      ? { main: `${current} µA`, zh: null, en: null, raw: null }
      : { main: `${milliamps} mA`, zh, en, raw: `${current} µA` };
  }
  const [fileZh, fileEn] = said(values, 'real') ?? ['?', '?'];
  return {
    real: realPercent(values) === null ? '?' : figure(values, 'real_percent'),
    shown: shown === null ? '?' : `${shown} %`,
    status: { zh: figure(values, 'status_zh') ?? status ?? '?', en: status ?? '?' },
    current: currentText,
    realFile: { zh: fileZh, en: fileEn },
  };
}

// holdView(values) -> { known, on, zh, en }: the switch, and what it means,
// ended as a sentence, with the note while corvelle does not run. A hold
// the report could not read leaves the switch unknown, and its text "?".
export function holdView(values) {
  const hold = figure(values, 'hold');
  const known = hold === 'on' || hold === 'off';
  const words = known && said(values, 'hold');
  if (!words) return { known, on: hold === 'on', zh: '?', en: '?' };
  const note = said(values, 'hold_note');
  return {
    known,
    on: hold === 'on',
    zh: note ? `${words[0]}（${note[0]}）。` : `${words[0]}。`,
    en: note ? `${words[1]} (${note[1]}).` : `${words[1]}.`,
  };
}

// failedText(command, answer) -> [zh, en]: a command that ran and failed,
// with the last line of what it said on its standard error: the error
// itself, where a warning may come before it.
export function failedText(command, answer) {
  const said = String(answer.stderr ?? '').trim().split('\n').slice(-1)[0];
  return TEXTS.failed(command, answer.errno, said);
}

// pushPoint(series, point, limit): the point's values at the end of each
// series, and the oldest point dropped from every series together once
// there are more than limit.
export function pushPoint(series, point, limit) {
  point.forEach((value, i) => series[i].push(value));
  while (series[0].length > limit) series.forEach((values) => values.shift());
  return series;
}
