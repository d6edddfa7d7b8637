// The page's reading of report.sh and what it makes of each figure, as
// tables of cases: node --test tests/webui/report.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  decodeReport, parseReport, figure, realPercent, shownPercent, missingFigures, stateText, figureTexts, holdView, failedText,
  isOlder, reportProblems,
  pushPoint,
} from '../../module/webroot/src/report.js';

const values = (pairs) => new Map(Object.entries(pairs));

test('parseReport reads key=value lines, the log in order', async (t) => {
  const rows = [
    { name: 'a report', text: 'state=running\npid=4711\nlog=first\nlog=second\n',
      values: { state: 'running', pid: '4711' }, log: ['first', 'second'] },
    { name: 'no newline at the end', text: 'state=stopped\nexit_status=2',
      values: { state: 'stopped', exit_status: '2' }, log: [] },
    { name: 'a value holding =', text: 'state=running\nstatus=a=b==c\nlog=x=1 y=2\n',
      values: { state: 'running', status: 'a=b==c' }, log: ['x=1 y=2'] },
    { name: 'an empty value', text: 'state=not_started\nwhy_en=\n', values: { state: 'not_started', why_en: '' }, log: [] },
    { name: 'a log line as it came', text: 'log=a\\cb \\n <b>c</b>\nstate=running\nlog=  spaced  \n',
      values: { state: 'running' }, log: ['a\\cb \\n <b>c</b>', '  spaced  '] },
  ];
  for (const row of rows) {
    await t.test(row.name, () => {
      const report = parseReport(row.text);
      assert.equal(report.ok, true);
      assert.deepEqual(Object.fromEntries(report.values), row.values);
      assert.deepEqual(report.log, row.log);
    });
  }
});

test('parseReport refuses what is not a report, and says where', async (t) => {
  const long = `x${'y'.repeat(70)}`;
  const rows = [
    { name: 'a line without =', text: 'state=running\nSegmentation fault\n',
      zh: '报告格式不对：第 2 行不是“键=值”：Segmentation fault', en: 'The report is malformed: line 2 is not key=value: Segmentation fault' },
    { name: 'an empty line', text: 'state=running\n\nreal=1\n', en: 'The report is malformed: line 2 is not key=value: ' },
    { name: 'a key that is not ours', text: 'State=running\n', en: 'The report is malformed: line 1 is not key=value: State=running' },
    { name: 'a long line, cut', text: `${long}\n`, en: `The report is malformed: line 1 is not key=value: ${long.slice(0, 60)}…` },
    { name: 'no state', text: 'real=7313\n', zh: '报告格式不对：没有可识别的 state（缺失）', en: 'The report is malformed: no state it knows (missing)' },
    { name: 'a state it does not know', text: 'state=sleeping\n', en: 'The report is malformed: no state it knows (sleeping)' },
    { name: 'nothing', text: '', en: 'The report is malformed: no state it knows (missing)' },
  ];
  for (const row of rows) {
    await t.test(row.name, () => {
      const report = parseReport(row.text);
      assert.equal(report.ok, false);
      if (row.zh) assert.equal(report.zh, row.zh);
      assert.equal(report.en, row.en);
    });
  }
});

test('the levels as numbers, for the chart: a percentage only where the report gives one', async (t) => {
  const rows = [
    { name: 'hundredths', pairs: { real_number: '73.05', shown: '73' }, real: 73.05, shown: 73 },
    { name: 'whole percent', pairs: { real_number: '73', shown: '74' }, real: 73, shown: 74 },
    { name: 'below zero', pairs: { real_number: '-0.51', shown: '0' }, real: -0.51, shown: 0 },
    // A 0-255 byte beside a 78 % gauge: no scale confirmed, so no 1.99 %.
    { name: 'a reading on no confirmed scale', pairs: { real: '199', real_number: '?', shown: '78' }, real: null, shown: 78 },
    { name: 'a reading with no number at all', pairs: { real: '199', real_percent: '1.99 %', shown: '78' }, real: null, shown: 78 },
    { name: 'unreadable', pairs: { real_number: '?', shown: '?' }, real: null, shown: null },
    { name: 'not a number', pairs: { real_number: '7x', shown: '73\\n' }, real: null, shown: null },
  ];
  for (const row of rows) {
    await t.test(row.name, () => {
      assert.equal(realPercent(values(row.pairs)), row.real);
      assert.equal(shownPercent(values(row.pairs)), row.shown);
    });
  }
});

test('a report that began before a switch is older than it', async (t) => {
  const rows = [
    { name: 'before', uptime: '100.25', since: '100.50', older: true },
    { name: 'the same moment', uptime: '100.50', since: '100.50', older: false },
    { name: 'after', uptime: '101.00', since: '100.50', older: false },
    { name: 'numbers, not text', uptime: '99.99', since: '100.00', older: true },
    { name: 'no switch yet', uptime: '100.25', since: null, older: false },
    { name: 'a report without uptime', uptime: undefined, since: '100.50', older: false },
  ];
  for (const row of rows) {
    await t.test(row.name, () => {
      assert.equal(isOlder(values(row.uptime === undefined ? {} : { uptime: row.uptime }), row.since), row.older);
    });
  }
});

test('figure is null for what was not read', () => {
  const v = values({ a: '', b: '?', c: '0', d: ' ' });
  assert.deepEqual(['a', 'b', 'c', 'd', 'e'].map((key) => figure(v, key)), [null, null, '0', ' ', null]);
  assert.deepEqual(missingFigures(values({ real: '1', shown: '?', status: 'Full' })).map(([key]) => key), ['shown', 'current']);
});

// The sentences are the module's (its golden case words them); these
// cases hold where each one is placed, so they are letters here.
test('the state card: how it stands and why that file, then what to do, the level and the daemon, a line each', async (t) => {
  const rows = [
    { name: 'running', pairs: { state: 'running', state_zh: 'S', state_en: 's' }, zh: 'S', en: 's' },
    { name: 'running, with why that file', pairs: { state: 'running', state_zh: 'S', state_en: 's', choice_zh: 'C', choice_en: 'c' },
      zh: 'S\nC', en: 's\nc' },
    { name: 'stopped', pairs: { state: 'stopped', state_zh: 'S', state_en: 's', advice_zh: 'A', advice_en: 'A', level_zh: 'L', level_en: 'L' },
      zh: 'S\nA\nL', en: 's\nA\nL' },
    { name: 'stopped, with its own line, in the report\'s order whatever the keys\' order',
      pairs: { said_zh: 'D', said_en: 'd', level_zh: 'L', level_en: 'l', state: 'stopped', state_zh: 'S', state_en: 's', headline_zh: 'T', headline_en: 't' },
      zh: 'S\nL\nD', en: 's\nl\nd' },
    { name: 'stopped a moment ago: no level yet', pairs: { state: 'stopped', state_zh: 'S', state_en: 's', advice_zh: 'A', advice_en: 'A' },
      zh: 'S\nA', en: 's\nA' },
    { name: 'waiting, with how it goes on and the figures', pairs: { state: 'waiting', state_zh: 'S', state_en: 's', waiting_zh: 'W', waiting_en: 'W', figures_zh: 'F', figures_en: 'f' },
      zh: 'S\nW\nF', en: 's\nW\nf' },
    { name: 'no words at all', pairs: { state: 'stopped' }, zh: '?', en: '?' },
  ];
  for (const row of rows) {
    await t.test(row.name, () => assert.deepEqual(stateText(values(row.pairs)), { zh: row.zh, en: row.en }));
  }
});

test('the battery card', async (t) => {
  const raw = { real_percent: '73.13 %', real_number: '73.13', shown: '73', shown_percent: '73 %', status: 'Charging', real_zh: 'R', real_en: 'r' };
  const rows = [
    { name: 'the percentage as the report has it', pairs: { ...raw, real_percent: '73.05 %', real_number: '73.05' }, real: '73.05 %' },
    { name: 'no percentage: no figure', pairs: { ...raw, real_percent: '?', real_number: '?' }, real: '?' },
    { name: 'nothing read', pairs: { real: '?', shown: '?', status: '?', current: '?' },
      real: '?', shown: '?', status: { zh: '?', en: '?' }, current: null, realFile: { zh: '?', en: '?' } },
    { name: 'a status holding =', pairs: { ...raw, status: 'Char=ging' }, status: { zh: 'Char=ging', en: 'Char=ging' } },
    { name: 'the status in both languages', pairs: { ...raw, status: 'Full', status_zh: 'F' }, status: { zh: 'F', en: 'Full' } },
    { name: 'the level shown as the report has it', pairs: { ...raw, shown: '-3', shown_percent: '-3 %' }, shown: '-3 %' },
    { name: 'a level shown that is no figure', pairs: { ...raw, shown: 'x', shown_percent: '' }, shown: '?' },
    { name: 'a current, and its way', pairs: { ...raw, current: '-250000', current_milliamps: '250 mA', current_microamps: '-250000 µA', flow_zh: 'W', flow_en: 'w' },
      current: { main: '250 mA', zh: 'W', en: 'w', raw: '-250000 µA' } },
    { name: 'no current', pairs: { ...raw, current: '0', current_milliamps: '0 mA', current_microamps: '0 µA', current_flow: 'none' },
      current: { main: '0 mA', zh: null, en: null, raw: '0 µA' } },
    { name: 'a current with no size in mA', pairs: { ...raw, current: 'x1', current_microamps: 'x1 µA' },
      current: { main: 'x1 µA', zh: null, en: null, raw: null } },
  ];
  for (const row of rows) {
    await t.test(row.name, () => {
      const texts = figureTexts(values(row.pairs));
      for (const key of ['real', 'shown', 'status', 'current', 'realFile']) {
        if (key in row) assert.deepEqual(texts[key], row[key], key);
      }
      if (!('shown' in row)) assert.equal(texts.shown, '73 %');
      if (!('realFile' in row)) assert.deepEqual(texts.realFile, { zh: 'R', en: 'r' });
    });
  }
});

test('the switch follows the hold, is disabled when it cannot be read, and gives the note while corvelle does not run', async (t) => {
  const words = { hold_zh: 'H', hold_en: 'h' };
  const note = { hold_note_zh: 'N', hold_note_en: 'n' };
  const rows = [
    { pairs: { hold: 'on', ...words }, known: true, on: true, zh: 'H', en: 'h' },
    { pairs: { hold: 'off', ...words }, known: true, on: false, zh: 'H', en: 'h' },
    { pairs: { hold: 'on', ...words, ...note }, known: true, on: true, zh: 'H\nN', en: 'h\nn' },
    { pairs: { hold: '?', ...words, ...note }, known: false, on: false, zh: '?', en: '?' },
    { pairs: { state: 'running' }, known: false, on: false, zh: '?', en: '?' },
    { pairs: { hold: 'maybe' }, known: false, on: false, zh: '?', en: '?' },
  ];
  for (const row of rows) {
    await t.test(JSON.stringify(row.pairs), () => {
      assert.deepEqual(holdView(values(row.pairs)), { known: row.known, on: row.on, zh: row.zh, en: row.en });
    });
  }
});

test("the report's own problems: its sentence of each figure not read, and its errors", () => {
  assert.deepEqual(reportProblems(values({ real: '1', shown: '2', status: 'Full', current: '0' })), []);
  assert.deepEqual(reportProblems(values({
    real: '1', shown: '?', shown_zh: 'S', shown_en: 's', status: '?', battery_zh: 'B', battery_en: 'b', current: '0',
    error: 'cat: x: I/O error',
  })), [
    ['S', 's'],
    ['B', 'b'],
    ['报告出错：cat: x: I/O error', 'The report met an error: cat: x: I/O error'],
  ]);
});

test('a failed command is said with the last line of its errors', async (t) => {
  const command = 'sh /x/report.sh';
  const rows = [
    { name: 'one line', stderr: 'sh: report.sh: Permission denied\n', said: ': sh: report.sh: Permission denied' },
    { name: 'a warning, then the error', stderr: 'warning: low memory\nsh: report.sh: Permission denied\n', said: ': sh: report.sh: Permission denied' },
    { name: 'blank lines after it', stderr: 'error\n\n\n', said: ': error' },
    { name: 'nothing said', stderr: '', said: '' },
    { name: 'no stderr at all', stderr: undefined, said: '' },
  ];
  for (const row of rows) {
    await t.test(row.name, () => {
      const [zh, en] = failedText(command, { errno: 1, stderr: row.stderr });
      assert.equal(en, `The command failed (exit status 1): ${command}${row.said}`);
      assert.equal(zh, `命令失败（退出状态 1）：${command}${row.said.replace(/^: /, '：')}`);
    });
  }
});

test('the chart keeps a window of points, every series alike', async (t) => {
  const rows = [
    { name: 'within the window', points: 3, limit: 4, first: 1 },
    { name: 'just full', points: 4, limit: 4, first: 1 },
    { name: 'one over: the oldest goes', points: 5, limit: 4, first: 2 },
    { name: 'far over', points: 10, limit: 4, first: 7 },
  ];
  for (const row of rows) {
    await t.test(row.name, () => {
      const series = [[], [], []];
      for (let i = 1; i <= row.points; i++) pushPoint(series, [i, i + 100, i === 2 ? null : i + 200], row.limit);
      const kept = Math.min(row.points, row.limit);
      assert.deepEqual(series.map((values) => values.length), [kept, kept, kept]);
      assert.equal(series[0][0], row.first);
      assert.equal(series[1][0], row.first + 100);
      // A gap (null) moves with its point and leaves with it.
      assert.equal(series[2].includes(null), row.first <= 2);
      assert.deepEqual(series[0].slice(-1), [row.points]);
    });
  }
});

test('the report arrives in base64 and decodes byte for byte', async (t) => {
  const b64 = (text) => Buffer.from(text, 'utf8').toString('base64');
  const odd = 'log=%22 %41 100% "q" \'s\' back\\slash %5C %0A 中文\r\nstate=running\n';
  const rows = [
    { name: 'as report.sh --encoded gives it', text: `${b64(odd)}\n`, want: odd },
    { name: 'without the last newline', text: b64(odd), want: odd },
    { name: 'with white space a bridge added', text: ` ${b64(odd).slice(0, 8)}\n${b64(odd).slice(8)} `, want: odd },
    { name: 'nothing', text: '', want: '' },
    { name: 'the plain report', text: 'state=running\n', want: null },
    { name: 'a percent sign', text: 'c3Rh%41', want: null },
    { name: 'cut short', text: b64(odd).slice(0, -1), want: null },
  ];
  for (const row of rows) {
    await t.test(row.name, () => assert.equal(decodeReport(row.text), row.want));
  }
});
