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
    { name: 'hundredths', pairs: { real_file: 'bms/capacity_raw', real: '7305', real_percent: '73.05 %', shown: '73' }, real: 73.05, shown: 73 },
    { name: 'whole percent', pairs: { real_file: 'bms/real_capacity', real: '73', real_percent: '73 %', shown: '74' }, real: 73, shown: 74 },
    { name: 'below zero', pairs: { real_file: 'bms/capacity_raw', real: '-51', real_percent: '-0.51 %', shown: '0' }, real: -0.51, shown: 0 },
    // A 0-255 byte beside a 78 % gauge: no scale confirmed, so no 1.99 %.
    { name: 'a reading on no confirmed scale', pairs: { real_file: 'bms/capacity_raw', real: '199', real_percent: '?', shown: '78' }, real: null, shown: 78 },
    { name: 'a reading with no percentage at all', pairs: { real_file: 'bms/capacity_raw', real: '199', shown: '78' }, real: null, shown: 78 },
    { name: 'unreadable', pairs: { real_file: 'bms/capacity_raw', real: '?', real_percent: '?', shown: '?' }, real: null, shown: null },
    { name: 'not a number', pairs: { real_file: 'bms/capacity_raw', real: '7x', real_percent: '7x %', shown: '73\\n' }, real: null, shown: null },
    { name: 'no source', pairs: { real_file: '?', real: '?' }, real: null, shown: null },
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

test('the state line', async (t) => {
  const rows = [
    { name: 'running', pairs: { state: 'running', pid: '4711', since: '2026-12-22 08:30:02', source: '/sys/class/power_supply/bms/capacity_raw' },
      zh: '运行中 · PID 4711 · 自 2026-12-22 08:30:02 起 · 跟随 bms/capacity_raw',
      en: 'running · pid 4711 · since 2026-12-22 08:30:02 · on bms/capacity_raw' },
    { name: 'running, started by hand', pairs: { state: 'running', pid: '4711' }, zh: '运行中 · PID 4711', en: 'running · pid 4711' },
    { name: 'stopped', pairs: { state: 'stopped', exit_status: '4', why_zh: 'battery/capacity 不可写', why_en: 'battery/capacity not writable' },
      zh: '已停止：退出状态 4（battery/capacity 不可写）。显示的电量停在最后写入的数值，不再更新，直到下次开机。',
      en: 'stopped: exit status 4 (battery/capacity not writable). The level shown stays at the last figure written and is no longer updated until the next boot.' },
    { name: 'stopped, no words', pairs: { state: 'stopped' },
      zh: '已停止：退出状态 ?（原因不明）。显示的电量停在最后写入的数值，不再更新，直到下次开机。',
      en: 'stopped: exit status ? (unknown cause). The level shown stays at the last figure written and is no longer updated until the next boot.' },
    { name: 'running, with why that file', pairs: { state: 'running', pid: '4711', source: '/sys/class/power_supply/bms/real_capacity',
      choice_zh: 'capacity_raw 为 200，是电量计 78 %（bms/capacity）的 0–255 刻度', choice_en: 'capacity_raw 200 reads as the 0–255 scale of a 78 % gauge (bms/capacity)' },
      zh: '运行中 · PID 4711 · 跟随 bms/real_capacity（capacity_raw 为 200，是电量计 78 %（bms/capacity）的 0–255 刻度）',
      en: 'running · pid 4711 · on bms/real_capacity (capacity_raw 200 reads as the 0–255 scale of a 78 % gauge (bms/capacity))' },
    { name: 'stopped, its own level again', pairs: { state: 'stopped', exit_status: '143', why_zh: '被信号 15 终止', why_en: 'ended by signal 15', level_after: 'own', level_shown: '55' },
      zh: '已停止：退出状态 143（被信号 15 终止）。手机重新显示自己的电量：55 %，直到下次开机。',
      en: 'stopped: exit status 143 (ended by signal 15). The phone shows its own level again, 55 %, until the next boot.' },
    { name: 'stopped, frozen', pairs: { state: 'stopped', exit_status: '2', why_zh: 'x', why_en: 'x', level_after: 'frozen', level_shown: '61' },
      zh: '已停止：退出状态 2（x）。显示的电量停在 61 %，不再更新，直到下次开机。',
      en: 'stopped: exit status 2 (x). The level shown is frozen at 61 % and no longer updated until the next boot.' },
    { name: 'stopped at its start', pairs: { state: 'stopped', exit_status: '231', why_zh: 'x', why_en: 'x', level_after: 'not_written', level_shown: '64' },
      zh: '已停止：退出状态 231（x）。corvelle 没有写入过电量，显示的 64 % 是系统自己的，直到下次开机。',
      en: "stopped: exit status 231 (x). Nothing was written to battery/capacity, and the level shown, 64 %, is the system's own, until the next boot." },
    { name: 'stopped, nothing given back', pairs: { state: 'stopped', exit_status: '3', why_zh: 'x', why_en: 'x', level_after: 'unchanged', level_shown: '?' },
      zh: '已停止：退出状态 3（x）。无法交还驱动自己的电量，battery/capacity 读数为 ?，直到下次开机。',
      en: "stopped: exit status 3 (x). The driver's own level could not be given back, and battery/capacity reads ? until the next boot." },
    { name: 'stopped, the level kept at the gauge', pairs: { state: 'stopped', exit_status: '2', why_zh: 'x', why_en: 'x', level_after: 'kept', level_shown: '61', level_from: '/sys/class/power_supply/bms/capacity' },
      zh: '已停止：退出状态 2（x）。手机显示电量计自己的电量（停止时为 61 %），由模块保持同步，直到下次开机。',
      en: "stopped: exit status 2 (x). The phone shows the gauge's own level (61 % when corvelle stopped), kept in step by the module until the next boot." },
    { name: 'waiting for the figures', pairs: { state: 'waiting', why_zh: '电量计还没有读数', why_en: 'the gauge has no reading yet' },
      zh: '等待中：电量计还没有读数；每分钟重新检查', en: 'waiting: the gauge has no reading yet; checking again every minute' },
    { name: 'not started', pairs: { state: 'not_started', why_zh: '本机没有 x', why_en: 'neither a=1 nor b=2 exists' },
      zh: '未启动：本机没有 x', en: 'not started: neither a=1 nor b=2 exists' },
  ];
  for (const row of rows) {
    await t.test(row.name, () => assert.deepEqual(stateText(values(row.pairs)), { zh: row.zh, en: row.en }));
  }
});

test('the battery card', async (t) => {
  const raw = { real_file: 'bms/capacity_raw', real_percent: '73.13 %', shown: '73', status: 'Charging' };
  const rows = [
    { name: '73.05 % padded', pairs: { ...raw, real: '7305', real_percent: '73.05 %' }, real: '73.05 %' },
    { name: '73.10 % padded', pairs: { ...raw, real: '7310', real_percent: '73.10 %' }, real: '73.10 %' },
    { name: '73.00 % padded', pairs: { ...raw, real: '7300', real_percent: '73.00 %' }, real: '73.00 %' },
    { name: 'whole percent', pairs: { ...raw, real_file: 'bms/real_capacity', real: '73', real_percent: '73 %' }, real: '73 %',
      realFile: { zh: '实际电量来自 bms/real_capacity：73', en: 'real level from bms/real_capacity: 73' } },
    { name: 'no percentage: no figure, and why', pairs: { ...raw, real: '199', real_percent: '?' }, real: '?',
      realFile: { zh: '实际电量来自 bms/capacity_raw：199（不能确定是百分之几）', en: 'real level from bms/capacity_raw: 199 (its scale is not confirmed, so no percentage)' } },
    { name: 'nothing read', pairs: { real_file: '?', real: '?', shown: '?', status: '?', current: '?' },
      real: '?', shown: '?', status: { zh: '?', en: '?' }, current: null,
      realFile: { zh: '本机没有 bms/capacity_raw 或 bms/real_capacity', en: 'neither bms/capacity_raw nor bms/real_capacity exists' } },
    { name: 'figures absent from the report', pairs: { real_file: 'bms/capacity_raw' },
      real: '?', shown: '?', status: { zh: '?', en: '?' }, current: null,
      realFile: { zh: '实际电量来自 bms/capacity_raw：?', en: 'real level from bms/capacity_raw: ?' } },
    { name: 'a status holding =', pairs: { ...raw, real: '7313', status: 'Char=ging' }, status: { zh: 'Char=ging', en: 'Char=ging' } },
    { name: 'the status in both languages', pairs: { ...raw, real: '7313', status: 'Full', status_zh: '已充满' }, status: { zh: '已充满', en: 'Full' } },
    { name: 'a current into the battery', pairs: { ...raw, real: '7313', current: '-250000', current_ma: '250', current_flow: 'charging' },
      current: { main: '250 mA', zh: '充电', en: 'charging', raw: '-250000 µA' } },
    { name: 'a current out of it', pairs: { ...raw, real: '7313', current: '1500', current_ma: '1.5', current_flow: 'discharging' },
      current: { main: '1.5 mA', zh: '放电', en: 'discharging', raw: '1500 µA' } },
    { name: 'plugged in, not charging', pairs: { ...raw, real: '7313', current: '-1500', current_ma: '1.5', current_flow: 'not_charging' },
      current: { main: '1.5 mA', zh: '未充电', en: 'not charging', raw: '-1500 µA' } },
    { name: 'no current', pairs: { ...raw, real: '7313', current: '0', current_ma: '0', current_flow: 'none' },
      current: { main: '0 mA', zh: null, en: null, raw: '0 µA' } },
    { name: 'a current with no size in mA', pairs: { ...raw, real: '7313', current: 'x1' },
      current: { main: 'x1 µA', zh: null, en: null, raw: null } },
  ];
  for (const row of rows) {
    await t.test(row.name, () => {
      const texts = figureTexts(values(row.pairs));
      for (const key of ['real', 'shown', 'status', 'current', 'realFile']) {
        if (key in row) assert.deepEqual(texts[key], row[key], key);
      }
      if (!('shown' in row)) assert.equal(texts.shown, '73 %');
      if (!('realFile' in row)) assert.deepEqual(texts.realFile, { zh: `实际电量来自 bms/capacity_raw：${row.pairs.real}`, en: `real level from bms/capacity_raw: ${row.pairs.real}` });
    });
  }
});

test('the switch follows the hold, is disabled when it cannot be read, and says when it waits for corvelle', async (t) => {
  const note = { hold_note_zh: 'corvelle 未运行：开关在它运行后生效', hold_note_en: 'corvelle is not running: it takes effect once it runs' };
  const rows = [
    { hold: 'on', known: true, on: true, en: /^on: 99 at full.*then 100\.$/ },
    { hold: 'off', known: true, on: false, en: /^off: 100 as soon as.*full\.$/ },
    { hold: 'on', extra: note, known: true, on: true, zh: /^开启：.*（corvelle 未运行：开关在它运行后生效）$/, en: /^on: .* \(corvelle is not running: it takes effect once it runs\)$/ },
    { hold: 'off', extra: note, known: true, on: false, en: /^off: .* \(corvelle is not running: it takes effect once it runs\)$/ },
    { hold: '?', known: false, on: false, en: /could not be read, so the switch is disabled\.$/ },
    { hold: undefined, known: false, on: false, en: /could not be read, so the switch is disabled/ },
    { hold: 'maybe', known: false, on: false, en: /could not be read/ },
  ];
  for (const row of rows) {
    await t.test(`hold=${row.hold}${row.extra ? ', not running' : ''}`, () => {
      const view = holdView(values({ ...(row.hold === undefined ? { state: 'running' } : { hold: row.hold }), ...row.extra }));
      assert.equal(view.known, row.known);
      assert.equal(view.on, row.on);
      assert.match(view.en, row.en);
      if (row.zh) assert.match(view.zh, row.zh);
      assert.ok(view.zh.length > 0);
    });
  }
});

test("the report's own problems: figures not read, and its errors", () => {
  assert.deepEqual(reportProblems(values({ real: '1', shown: '2', status: 'Full', current: '0' })), []);
  assert.deepEqual(reportProblems(values({ real: '1', shown: '?', status: 'Full', current: '0', error: 'cat: x: I/O error' })), [
    ['读不到显示电量（battery/capacity）', 'Cannot read the level shown (battery/capacity)'],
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
      assert.equal(en, `The command failed (errno 1): ${command}${row.said}`);
      assert.equal(zh, `命令失败（errno 1）：${command}${row.said.replace(/^: /, '：')}`);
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
