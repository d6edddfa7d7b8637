// The module's report, as report.sh prints it: one key=value line per
// figure, log= lines last. A figure the phone could not read is "?".

import { TEXTS } from './texts.js';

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

// parseLines(text) -> { ok: true, values, log } or { ok: false, zh, en }:
// key=value lines, log= lines apart, as a report and a switch's answer
// both are.
export function parseLines(text) {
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
  return { ok: true, values, log };
}

// parseReport(text) -> { ok: true, values, log } or { ok: false, zh, en }:
// parseLines' for a report, which says how corvelle stands.
export function parseReport(text) {
  const parsed = parseLines(text);
  if (!parsed.ok) return parsed;
  const { values, log } = parsed;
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

// The figures a running phone always has, each with the report's sentence
// that tells of it.
const FIGURES = [['real', 'real'], ['shown', 'shown'], ['status', 'battery'], ['current', 'current']];

// missingFigures(values) -> the [key, sentence] of each figure not read.
export function missingFigures(values) {
  return FIGURES.filter(([key]) => figure(values, key) === null);
}

// reportProblems(values) -> [[zh, en], ...]: the report's sentence of each
// figure it could not read, and the last error its commands wrote.
export function reportProblems(values) {
  const said = missingFigures(values).map(([, key]) => sayOf(values, key)).filter(Boolean);
  const error = figure(values, 'error');
  if (error !== null) said.push(TEXTS.reportError(error));
  return said;
}

// What the page shows, from the report's values. The sentences are the
// module's own (its words.sh), in the report's _zh and _en keys, as the
// action button and the notification lay them out too: each function here
// only chooses and places them, and main.js puts its results in place.

// sayOf(values, key) -> [zh, en]: the report's sentence under key, or null.
function sayOf(values, key) {
  const zh = figure(values, `${key}_zh`);
  const en = figure(values, `${key}_en`);
  return zh === null && en === null ? null : [zh ?? '', en ?? ''];
}

// lines(parts) -> { zh, en }: the sentences given, a line each, in the
// order given, which is the report's.
function lines(parts) {
  const given = parts.filter(Boolean);
  return { zh: given.map(([zh]) => zh).join('\n'), en: given.map(([, en]) => en).join('\n') };
}

// stateText(values) -> { zh, en }: the state card's sentences: how
// corvelle stands, why that file, how a wait goes on, the figures behind
// them, what to do, what became of the level shown and the daemon's own
// last line.
export function stateText(values) {
  return lines([sayOf(values, 'state') ?? ['?', '?'],
    ...['choice', 'waiting', 'figures', 'advice', 'level', 'said'].map((key) => sayOf(values, key))]);
}

// figureTexts(values) -> the battery card's texts, as the report words
// its figures: real, shown and status as they are shown, "?" for what
// could not be read; current as { main, zh, en, raw }, its size in mA, the
// way it flows in both languages (null when it is zero) and the kernel's
// own figure in µA, or null when it was not read; and the line on where
// the real level comes from, as { zh, en }.
export function figureTexts(values) {
  const status = figure(values, 'status');
  const microamps = figure(values, 'current_microamps');
  let currentText = null;
  if (figure(values, 'current') !== null && microamps !== null) {
    const milliamps = figure(values, 'current_milliamps');
    const [zh, en] = sayOf(values, 'flow') ?? [null, null];
    currentText = milliamps === null
      ? { main: microamps, zh: null, en: null, raw: null }
      : { main: milliamps, zh, en, raw: microamps };
  }
  const [fileZh, fileEn] = sayOf(values, 'real') ?? ['?', '?'];
  return {
    real: realPercent(values) === null ? '?' : figure(values, 'real_percent'),
    shown: figure(values, 'shown_percent') ?? '?',
    status: { zh: figure(values, 'status_zh') ?? status ?? '?', en: status ?? '?' },
    current: currentText,
    realFile: { zh: fileZh, en: fileEn },
  };
}

// holdView(values) -> { known, on, zh, en }: the switch, and what it means,
// with the note on a line of its own while corvelle does not run. A hold
// the report could not read leaves the switch unknown, and its text "?".
export function holdView(values) {
  const hold = figure(values, 'hold');
  const known = hold === 'on' || hold === 'off';
  const words = known && sayOf(values, 'hold');
  if (!words) return { known, on: hold === 'on', zh: '?', en: '?' };
  return { known, on: hold === 'on', ...lines([words, sayOf(values, 'hold_note')]) };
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
