'use strict';
// The apps' shared thread pool, as the emulation and the fake clock's
// model both have it: each command's wait for its end takes a thread, in
// turn, and keeps it until the command has ended and its exit has been
// handed over. makePool(threads) -> { thread, release }: thread() is a
// promise of a free thread, release() frees one for the next waiting.
function makePool(threads) {
  let free = threads;
  const waiting = [];
  return {
    thread: () => new Promise((resolve) => {
      if (free > 0) {
        free -= 1;
        resolve();
      } else {
        waiting.push(resolve);
      }
    }),
    release: () => {
      if (waiting.length) waiting.shift()();
      else free += 1;
    },
  };
}
module.exports = { makePool };
