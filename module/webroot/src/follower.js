// The follower: one command of the module's hands the page a report every
// five seconds for as long as the page is seen, and ends with the visit.
// No root manager ever ends a command whose page is hidden or gone (libsu
// reads every command to its end), so the page ends it: on leaving it runs
// report.sh --unfollow, and the follower ends before its next report; one
// started later, by this page or by one made anew, ends the last the same
// way. Nothing here touches the page: makeFollower is given the commands'
// runner, what to do with a line, how to say a problem, whether the page
// is hidden and a clock, so it runs the same on a fake one.
import { TEXTS } from './texts.js';

const EVERY_MS = 5000;
const ANSWER_MS = 10000;
// A follower that ends sooner than this is not started again at once.
const LIVED_MS = 60000;
const RETRY_MAX_MS = 300000;

// makeFollower({ run, command, unfollow, onLine, say, failed, isHidden, clock })
// -> { follow, leave }. run(command, onLine) starts a command and gives a
// promise of its end, { errno, stderr }, rejecting with [zh, en] when it
// cannot start; failed(end) words a failed end; say(words) puts the
// follower's problem in place, null for none. follow() starts a follower
// unless one runs or the page is hidden; leave() ends it.
export function makeFollower({
  run, command, unfollow, onLine, say, failed, isHidden, clock,
}) {
  let current = null; // the follower running: { left }
  let leaving = null; // the promise of --unfollow's answer
  let silence = null;
  let retry = null;
  let retryMs = EVERY_MS;

  // Its silence is judged on what arrives: a report more than ten seconds
  // late is said to be so, and shown when it comes.
  function listen(late) {
    clock.clearTimeout(silence);
    silence = clock.setTimeout(() => say(TEXTS.noAnswer(ANSWER_MS / 1000, command)), late);
  }

  function ended(me, began, outcome) {
    current = null;
    clock.clearTimeout(silence);
    // One the page ended: its end is no news, and a page shown meanwhile
    // gets the next.
    if (me.left) {
      if (!isHidden()) follow();
      return;
    }
    if (outcome.words) say(outcome.words);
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
    const me = { left: false };
    current = me;
    const began = clock.now();
    listen(ANSWER_MS);
    run(command, (line) => {
      if (me.left) return;
      listen(EVERY_MS + ANSWER_MS);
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
    let done;
    leaving = new Promise((resolve) => { done = resolve; });
    const timer = clock.setTimeout(() => done(), ANSWER_MS);
    leaving.then(() => {
      clock.clearTimeout(timer);
      leaving = null;
    });
    // Not told (the app closed its shell, or root is refused): it runs
    // on, its reports shown again.
    const me = current;
    let heard = false;
    const untold = () => {
      if (!heard) me.left = false;
      done();
    };
    run(unfollow, () => {
      heard = true;
      done();
    }).then((end) => (end.errno === 0 ? done() : untold()), untold);
  }

  return { follow, leave };
}
