// The page's follower over hours of use, on a fake clock: the page's own
// follower.js against a model of each app as its code is (the root shell
// built inside spawn, the command run to its end whatever became of the
// page, its exit handed over by a thread of the shared pool, which a
// running command holds until it ends; APatch never closing a shell;
// WebUI X v399-v423 closing the last shell when the app goes to the
// background and opening an idle one when it comes back) and of the
// module's commands (report.sh --follow and its claim, --unfollow, --hold).
// simulate(scenario) gives what a person's phone would count.
import { makeFollower } from '../../module/webroot/src/follower.js';
import pool from './pool.cjs';

const { makePool } = pool;

export const FOLLOW = 'follow';
export const UNFOLLOW = 'unfollow';
export const HOLD = 'hold';

// The clock: timers in time order, run until a given time.
export function fakeClock() {
  let now = 0;
  let next = 0;
  const timers = new Map();
  return {
    now: () => now,
    setTimeout(f, ms = 0) {
      next += 1;
      timers.set(next, { at: now + Math.max(0, ms), f, n: next });
      return next;
    },
    clearTimeout(id) { timers.delete(id); },
    async runUntil(end) {
      // Far more than an hour's timers is a loop that never lets time pass.
      for (let fired = 0; ; fired++) {
        if (fired > 100000) throw new Error(`timers in a loop at ${now} ms`);
        await new Promise((resolve) => setImmediate(resolve)); // the page's promises settle
        let first = null;
        for (const t of timers.values()) if (!first || t.at < first.at || (t.at === first.at && t.n < first.n)) first = t;
        if (!first || first.at > end) break;
        timers.delete(first.n);
        now = first.at;
        first.f();
      }
      now = end;
    },
  };
}

// The apps, as their code has them.
export const APPS = {
  kernelsu: { closes: true },
  apatch: { closes: false },
  webuix: { closes: true },
  'webuix-v399': { closes: true, killShellWhenBackground: true },
  ksuwebui: { closes: true },
};

// simulate({ app, threads, shellStartMs, reportMs, events, until }) -> counts: root
// shells opened and left open, reports made and those no page saw, the
// most followers at once and those running at the end, the longest a
// follower ran on after its page was hidden or closed, problems shown,
// and each switch's { answer, exit } in seconds. events: [at seconds,
// 'open'|'close'|'hide'|'show'|'switch'], in order; until: the end, a
// minute after the last event unless given.
// before: the page and module of the last release, whose follower ran its
// ten minutes whatever became of the page and whose switch waited for its
// exit.
export async function simulate({
  app = 'kernelsu', threads = 3, shellStartMs = 100, reportMs = 300, events = [], until, before = false,
}) {
  const host = APPS[app];
  const clock = fakeClock();
  const counts = {
    opened: 0, open: 0, reports: 0, unread: 0, mostFollowers: 0, switches: [], failedShown: 0, lateEnd: 0,
  };
  // The pool: each spawn's wait for its command takes a thread, in turn,
  // and keeps it until the command has ended; the exit is handed over then.
  const pool = makePool(threads);
  // The module's follower claim, and the followers running.
  let claim = 0;
  let tokens = 0;
  let followers = 0;
  let lastShell = null;

  // A root shell, opened by spawn; job(shell) runs the command in it.
  function openShell() {
    counts.opened += 1;
    counts.open += 1;
    const shell = { closed: false, kill: null };
    lastShell = shell;
    shell.close = () => {
      if (shell.closed) return;
      shell.closed = true;
      if (host.closes) counts.open -= 1;
      if (shell.kill) shell.kill();
    };
    return shell;
  }

  // The module's commands: out(line) for each line, a promise of the
  // status. Each follower's claim is its token (--visit); --unfollow
  // gives up only its own. A report takes reportMs to read; the follower
  // looks at its claim every second, and before it sends a report (the
  // last release's only before the next, after its pause).
  function command(given, shell, out) {
    const [name, token = null] = given.split(' --visit ');
    return new Promise((resolve) => {
      let timer = null;
      let watch = null;
      let ended = false;
      const end = (status) => {
        if (ended) return;
        ended = true;
        clock.clearTimeout(timer);
        clock.clearTimeout(watch);
        if (name === FOLLOW) followers -= 1;
        resolve(status);
      };
      shell.kill = () => end(-1);
      if (name === UNFOLLOW) {
        timer = clock.setTimeout(() => {
          if (before || (claim !== null && String(claim).split(' ')[0] === token)) claim = null;
          out('unfollowed');
          end(0);
        }, 50);
      } else if (name === HOLD) {
        timer = clock.setTimeout(() => { out('switched'); timer = clock.setTimeout(() => { out('report'); end(0); }, reportMs); }, 400);
      } else {
        followers += 1;
        counts.mostFollowers = Math.max(counts.mostFollowers, followers);
        tokens += 1;
        const mine = before ? tokens : `${token} ${tokens}`;
        const held = () => claim === mine;
        let times = 0;
        const looks = () => {
          if (!before && !held()) return end(0);
          watch = clock.setTimeout(looks, 1000);
          return null;
        };
        const tick = () => {
          timer = clock.setTimeout(() => {
            if (!before && !held()) return end(0);
            out('report');
            times += 1;
            if (times >= 120) return end(0);
            timer = clock.setTimeout(tick, 5000);
            return null;
          }, reportMs);
          return null;
        };
        timer = clock.setTimeout(() => {
          claim = mine;
          tick();
          if (!before) watch = clock.setTimeout(looks, 1000);
        }, 200);
      }
    });
  }

  // The page: follower.js as main.js wires it, on the app's bridge.
  let pages = 0;
  let page = null;
  function makePage() {
    pages += 1;
    const me = { n: pages, alive: true, hidden: false, leftAt: null };
    // spawn: the shell built first, holding the page's JavaScript; the
    // lines to a page still there and seen; the exit through the pool.
    me.run = (name, onLine, onExit = () => {}) => new Promise((resolve) => {
      const shell = openShell();
      const kind = name.split(' ')[0];
      const delivered = (line) => {
        if (me.alive) onLine(line);
        if (kind === FOLLOW && line === 'report') {
          counts.reports += 1;
          if (!me.alive || me.hidden) counts.unread += 1;
        }
      };
      clock.setTimeout(() => {
        if (shell.closed) {
          resolve({ errno: -1, stderr: '' });
          return;
        }
        const began = clock.now();
        const done = command(name, shell, delivered);
        // How long a follower ran on after its page was hidden or closed.
        if (kind === FOLLOW) {
          done.then(() => {
            if (me.leftAt !== null && me.leftAt >= began) counts.lateEnd = Math.max(counts.lateEnd, (clock.now() - me.leftAt) / 1000);
          });
        }
        Promise.all([done, pool.thread()]).then(([status]) => {
          pool.release();
          shell.close();
          onExit();
          if (me.alive) resolve({ errno: status, stderr: '' });
        });
      }, shellStartMs);
    });
    me.follower = makeFollower({
      run: me.run,
      command: FOLLOW,
      unfollow: UNFOLLOW,
      onLine: () => {},
      say: (words) => { if (words && !me.hidden) counts.failedShown += 1; },
      failed: (end) => [`failed ${end.errno}`, `failed ${end.errno}`],
      isHidden: () => me.hidden || !me.alive,
      clock,
    });
    me.follower.follow();
    return me;
  }

  // The person's doings, at their times.
  const does = {
    open: () => { page = makePage(); },
    close: () => {
      if (!page) return;
      page.hidden = true;
      page.leftAt = clock.now();
      if (!before) page.follower.leave();
      page.alive = false;
      page = null;
    },
    hide: () => {
      page.hidden = true;
      page.leftAt = clock.now();
      if (!before) page.follower.leave();
      if (host.killShellWhenBackground && lastShell) lastShell.close();
    },
    show: () => {
      page.hidden = false;
      page.leftAt = null;
      if (host.killShellWhenBackground) openShell();
      page.follower.follow();
    },
    // A press of the switch: its answer is the first line of its command.
    // A press of the switch: its answer is the first line of its command;
    // its exit, which the page no longer waits for, comes when the pool
    // gives it a thread.
    switch: () => {
      const pressed = clock.now();
      const times = { answer: null, exit: null };
      counts.switches.push(times);
      let answered = false;
      page.run(HOLD, () => {
        if (answered || before) return;
        answered = true;
        times.answer = (clock.now() - pressed) / 1000;
      }, () => {
        times.exit = (clock.now() - pressed) / 1000;
        if (before) times.answer = times.exit;
      });
    },
  };
  for (const [at, what] of events) {
    await clock.runUntil(at * 1000);
    does[what]();
  }
  // A minute more for what the last doing set off.
  await clock.runUntil((until ?? events[events.length - 1][0] + 60) * 1000);
  counts.runningAtEnd = followers;
  return counts;
}

// The person's hours, as events.
export const SCENARIOS = {
  'watching': (hours) => [[0, 'open'], [hours * 3600, 'close']],
  'a switch every ten minutes': (hours) => [[0, 'open'],
    ...Array.from({ length: hours * 6 }, (_, i) => [i * 600 + 300, 'switch']), [hours * 3600, 'close']],
  'hidden and shown every 400 s': (hours) => [[0, 'open'],
    ...Array.from({ length: Math.floor((hours * 3600) / 400) - 1 }, (_, i) => [(i + 1) * 400, i % 2 ? 'show' : 'hide']),
    [hours * 3600, 'close']],
  'a one-minute look every five minutes': (hours) => Array.from({ length: hours * 12 }, (_, i) => [[i * 300, 'open'],
    [i * 300 + 60, 'close']]).flat(),
};

// Twenty quick re-opens, a second apart, then a press of the switch.
export const REOPENS = [...Array.from({ length: 20 }, (_, i) => [[i, 'close'], [i + 0.001, 'open']]).flat(),
  [21, 'switch']];
