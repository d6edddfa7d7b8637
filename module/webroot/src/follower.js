// The follower: one command of the module's hands the page a report every
// five seconds for as long as the page is seen, and ends with the visit.
// No root manager ever ends a command whose page is hidden or gone (libsu
// reads every command to its end), so the page ends it: on leaving it runs
// report.sh --unfollow with that follower's own token (--visit), and the
// follower ends within a second, sending nothing more; one started later,
// by this page or by one made anew, ends the last the same way, and a late
// --unfollow of another follower's leaves it alone. A follower silent past
// its deadline is given up the same way, said so, and offered again at
// once (retry). Nothing here touches the page: makeFollower is given the
// commands' runner, what to do with a line, how to say a problem, whether
// the page is hidden and a clock, so it runs the same on a fake one.
import { TEXTS } from './texts.js';

const EVERY_MS = 5000;
const ANSWER_MS = 10000;
// A follower that ends sooner than this is not started again at once.
const LIVED_MS = 60000;
const RETRY_MAX_MS = 300000;

// makeFollower({ run, command, unfollow, visit, onLine, say, failed, isHidden, clock })
// -> { follow, leave, retry }. run(command, onLine) starts a command and
// gives a promise of its end, { errno, stderr }, rejecting with [zh, en]
// when it cannot start; visit names the page's visit, and each follower's
// token is it and a count; failed(end) words a failed end; say(words,
// retry) puts the follower's problem in place, null for none, retry true
// where it offers to try again now. follow() starts a follower unless one
// runs or the page is hidden; leave() ends it; retry() starts one at once.
export function makeFollower({
  run, command, unfollow, visit = 'v', onLine, say, failed, isHidden, clock,
}) {
  let current = null; // the follower running: { left, token }
  let leaving = null; // the promise of --unfollow's answer
  let silence = null;
  let retry = null;
  let retryMs = EVERY_MS;
  let followers = 0;

  // Its silence is judged on what arrives: a report more than ten seconds
  // late is given up: the follower is told to end, the page says so, and
  // tries again.
  function listen(me, late) {
    clock.clearTimeout(silence);
    silence = clock.setTimeout(() => {
      if (current !== me || me.left) return;
      me.givenUp = true;
      leave();
      ended(me, me.began, { ok: false, words: TEXTS.ended(ANSWER_MS / 1000, command) }, true);
    }, late);
  }

  function ended(me, began, outcome, givenUp = false) {
    if (current !== me) return;
    current = null;
    clock.clearTimeout(silence);
    // One the page ended: its end is no news, and a page shown meanwhile
    // gets the next.
    if (me.left && !givenUp) {
      if (!isHidden()) follow();
      return;
    }
    if (outcome.words) say(outcome.words, !outcome.ok);
    if (isHidden()) return;
    if (outcome.ok && clock.now() - began >= LIVED_MS) {
      retryMs = EVERY_MS;
      follow();
    } else {
      // Tried again later, and later each time it ends early or fails.
      retry = clock.setTimeout(follow, retryMs);
      retryMs = Math.min(2 * retryMs, RETRY_MAX_MS);
    }
  }

  function follow() {
    if (current || isHidden()) return;
    // Not before the last one has been told to end.
    if (leaving) {
      leaving.then(follow);
      return;
    }
    clock.clearTimeout(retry);
    retry = null;
    followers += 1;
    const began = clock.now();
    const me = { left: false, token: `${visit}-${followers}`, began };
    current = me;
    listen(me, ANSWER_MS);
    run(`${command} --visit ${me.token}`, (line) => {
      if (me.left || me.givenUp) return;
      listen(me, EVERY_MS + ANSWER_MS);
      say(null);
      onLine(line);
    }).then(
      (end) => ({ ok: end.errno === 0, words: end.errno === 0 ? null : failed(end) }),
      (words) => ({ ok: false, words }),
    ).then((outcome) => ended(me, began, outcome));
  }

  // leave(): the page is hidden or gone: its follower is told to end, and
  // the next waits for that answer (or ten seconds without one).
  function leave() {
    clock.clearTimeout(retry);
    retry = null;
    clock.clearTimeout(silence);
    if (!current || current.left) return;
    current.left = true;
    const me = current;
    let done;
    leaving = new Promise((resolve) => { done = resolve; });
    const timer = clock.setTimeout(() => done(), ANSWER_MS);
    leaving.then(() => {
      clock.clearTimeout(timer);
      leaving = null;
      // Told, it has ended within a second: one whose exit the app still
      // holds back (its pool busy) does not keep the next from starting.
      if (me.left) {
        clock.setTimeout(() => {
          if (current !== me) return;
          current = null;
          if (!isHidden()) follow();
        }, EVERY_MS);
      }
    });
    // Not told (the app closed its shell, or root is refused): it runs
    // on, its reports shown again.
    let heard = false;
    const untold = () => {
      if (!heard && !me.givenUp) me.left = false;
      done();
    };
    run(`${unfollow} --visit ${me.token}`, () => {
      heard = true;
      done();
    }).then((end) => (end.errno === 0 ? done() : untold()), untold);
  }

  // retryNow(): a follower at once, for the page's offer to try again.
  function retryNow() {
    if (current) return;
    retryMs = EVERY_MS;
    follow();
  }

  return { follow, leave, retry: retryNow };
}
