// The page's follower on a fake clock: how it starts, ends and tries
// again, and what it costs each app over hours of looking and leaving
// (tests/webui/day.mjs). node --test tests/webui/follower.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { makeFollower } from '../../module/webroot/src/follower.js';
import {
  fakeClock, simulate, SCENARIOS, REOPENS, APPS,
} from './day.mjs';

// A follower whose commands end as answer(n, command) says: { after ms,
// errno, lines } (n counts the follower's commands from 1), or throws.
function harness(answer) {
  const clock = fakeClock();
  const ran = [];
  const said = [];
  const lines = [];
  let hidden = false;
  // Each command as the follower gives it, its token (--visit) apart.
  const run = (given, onLine) => {
    const [command, token] = given.split(' --visit ');
    ran.push({ command, token, at: clock.now() });
    const a = answer(ran.filter((r) => r.command === command).length, command);
    if (a.throws) return Promise.reject(['cannot', 'cannot']);
    (a.lines || []).forEach((at) => clock.setTimeout(() => onLine(`line ${at}`), at));
    return new Promise((resolve) => clock.setTimeout(() => resolve({ errno: a.errno ?? 0, stderr: '' }), a.after ?? 0));
  };
  const follower = makeFollower({
    run,
    command: 'follow',
    unfollow: 'unfollow',
    onLine: (line) => lines.push(line),
    say: (words) => said.push(words && words[1]),
    failed: (end) => [`failed ${end.errno}`, `failed ${end.errno}`],
    isHidden: () => hidden,
    clock,
  });
  return {
    clock, ran, said, lines, follower, hide: (h) => { hidden = h; },
    starts: (command = 'follow') => ran.filter((r) => r.command === command).map((r) => r.at / 1000),
  };
}

test('a follower that ends is followed at once only after a full run, later each time otherwise', async (t) => {
  const ten = 600000;
  const rows = [
    // Ten minutes of reports, then the next at once.
    { name: 'a full run', answer: { after: ten, lines: Array.from({ length: 120 }, (_, i) => i * 5000) }, within: 1800, starts: [0, 600, 1200, 1800] },
    // Ending at once with status 0 is no full run: no shells in a loop.
    { name: 'ends at once, status 0', answer: { after: 0 }, within: 600, starts: [0, 5, 15, 35, 75, 155, 315] },
    { name: 'fails at once', answer: { after: 0, errno: 1 }, within: 600, starts: [0, 5, 15, 35, 75, 155, 315] },
    { name: 'cannot start', answer: { throws: true }, within: 600, starts: [0, 5, 15, 35, 75, 155, 315] },
    // Up to five minutes apart, never longer.
    { name: 'fails for an hour', answer: { after: 0, errno: 1 }, within: 3600, count: 17, gap: 300 },
  ];
  for (const row of rows) {
    await t.test(row.name, async () => {
      const h = harness(() => row.answer);
      h.follower.follow();
      await h.clock.runUntil(row.within * 1000);
      const starts = h.starts();
      if (row.starts) assert.deepEqual(starts, row.starts);
      if (row.count) {
        assert.equal(starts.length, row.count);
        assert.equal(Math.max(...starts.slice(1).map((s, i) => s - starts[i])), row.gap);
      }
    });
  }
});

test('a report more than ten seconds late is given up: its follower told to end, said, and tried again', async () => {
  const h = harness((n, command) => (command === 'unfollow' ? { after: 100, lines: [50] }
    : { after: 60000, lines: n === 1 ? [0, 5000, 30000] : [0] }));
  h.follower.follow();
  await h.clock.runUntil(19999);
  assert.deepEqual(h.said.filter(Boolean), []);
  await h.clock.runUntil(20001);
  assert.deepEqual(h.said.filter(Boolean), ['No answer in 10 seconds, so it was ended: follow']);
  assert.deepEqual(h.ran.map((r) => [r.command, r.token, r.at]), [['follow', 'v-1', 0], ['unfollow', 'v-1', 20000]]);
  await h.clock.runUntil(30001);
  // Tried again five seconds later, as the next; the late report of the
  // one given up is not taken.
  assert.deepEqual(h.ran.slice(2).map((r) => [r.command, r.token, r.at]), [['follow', 'v-2', 25000]]);
  assert.deepEqual(h.lines, ['line 0', 'line 5000', 'line 0']);
  assert.equal(h.said[h.said.length - 1], null);
});

test('try again now: a follower at once, only where none runs', async () => {
  const h = harness(() => ({ after: 0, errno: 1 }));
  h.follower.follow();
  await h.clock.runUntil(1000);
  assert.deepEqual(h.said.filter(Boolean), ['failed 1']);
  h.follower.retry();
  await h.clock.runUntil(1000);
  assert.deepEqual(h.starts(), [0, 1]);
  const slow = harness(() => ({ after: 600000, lines: [0] }));
  slow.follower.follow();
  slow.follower.retry();
  await slow.clock.runUntil(1000);
  assert.deepEqual(slow.starts(), [0]);
});

test('leaving tells the follower to end; the next waits for that answer', async (t) => {
  // The first follower reports at 0 and 5 s and ends at firstEnds; the
  // page leaves at 0.1 s and is shown again at 0.3 s.
  const rows = [
    { name: 'told', unfollow: { after: 2000, lines: [1000] }, firstEnds: 5500, next: 5.5, shown: ['line 0'] },
    // Ended meanwhile (the app closed its shell): the next still waits
    // for the answer, which would otherwise end it.
    { name: 'told, ended before the answer', unfollow: { after: 3000, lines: [2000] }, firstEnds: 200, next: 2.1, shown: ['line 0'] },
    // Not told: its reports show again, and its early end is tried again later.
    { name: 'not told', unfollow: { after: 1000, errno: -1 }, firstEnds: 5500, next: 10.5, shown: ['line 0', 'line 5000'] },
    { name: 'no answer at all', unfollow: { after: 3600000 }, firstEnds: 200, next: 10.1, shown: ['line 0'] },
  ];
  for (const row of rows) {
    await t.test(row.name, async () => {
      const h = harness((n, command) => (command === 'unfollow' ? row.unfollow
        : { after: n === 1 ? row.firstEnds : 600000, lines: n === 1 ? [0, 5000] : Array.from({ length: 12 }, (_, i) => i * 5000 + 1) }));
      h.follower.follow();
      await h.clock.runUntil(100);
      h.hide(true);
      h.follower.leave();
      h.follower.leave();
      await h.clock.runUntil(300);
      h.hide(false);
      h.follower.follow();
      await h.clock.runUntil(20000);
      assert.deepEqual(h.starts('unfollow'), [0.1]);
      assert.equal(h.starts()[1], row.next);
      assert.deepEqual(h.lines.slice(0, row.shown.length), row.shown);
      if (row.shown.length === 1) assert.ok(!h.lines.includes('line 5000'), 'a report of the follower told to end');
    });
  }
});

// What each app costs over an hour of each way of looking, with reports
// that take 0.3 s and 3 s to read: no report to nobody, one follower at a
// time, none running on for more than a second and a half after its page
// has gone, and no root shell left open where the app closes them.
test('an hour of each way of looking, on each app', async (t) => {
  for (const app of Object.keys(APPS).filter((a) => a !== 'webuix-v399')) {
    for (const [name, events] of Object.entries(SCENARIOS)) {
      for (const reportMs of [300, 3000]) await t.test(`${app}: ${name}, ${reportMs / 1000} s reports`, async () => {
        const c = await simulate({ app, reportMs, events: events(1) });
        assert.equal(c.unread, 0);
        assert.equal(c.mostFollowers, 1);
        assert.ok(c.lateEnd <= 1.5, `a follower ran on ${c.lateEnd} s`);
        assert.equal(c.runningAtEnd, 0);
        assert.equal(c.open, APPS[app].closes ? 0 : c.opened);
        assert.equal(c.failedShown, 0);
      });
    }
  }
});

test('twenty quick re-opens on a 4-core phone: the switch answers within 2 s', async (t) => {
  for (const app of ['kernelsu', 'apatch', 'webuix', 'ksuwebui']) {
    await t.test(app, async () => {
      const c = await simulate({ app, threads: 3, events: REOPENS, until: 120 });
      assert.ok(c.switches[0].answer <= 2, `the switch answered after ${c.switches[0].answer} s`);
      assert.ok(c.lateEnd <= 1.5, `an old page's follower ran on ${c.lateEnd} s`);
      assert.equal(c.runningAtEnd, 1);
      assert.equal(c.unread, 0);
    });
  }
});
