'use strict';
// The page cases' helpers. They drive the module's page in headless
// Chromium against a module fixture root, as one of the four apps that
// open it on a phone serves and bridges it (CORVELLE_WEBUI_HOST: kernelsu,
// apatch, webuix or ksuwebui; in dark mode with CORVELLE_WEBUI_DARK=1).
// The page comes from the apps' origin, https://mui.kernelsu.org/, through
// request interception, never file://.
// The stand-in bridge is put in place before the page's scripts, with that
// host's methods, and runs each command as libsu runs it for the apps: a
// new /system/bin/sh of the phone's userland per call, chrooted in the root
// by the fixture library's in_root. The blocking hosts block the page's
// JavaScript while the command runs (a prompt() the test answers); the
// answer comes back as that host delivers it: KernelSU and APatch in a
// javascript: URL, percent-decoded before it runs, the others (5ec1cff's
// KsuWebUI v1.0 too) evaluated as they are. A case may put a bad answer in its place. Every case also
// checks that the page ran only the module's fixed commands, loaded
// nothing but its own files and raised no error of its own.
//
// Each case is a file of tests/webui/cases/, which page_case.cjs runs
// (node page_case.cjs ROOT CHROMIUM CASE [PNG]): ROOT, CHROMIUM and the
// case are its arguments, read here.
const fs = require('node:fs');
const path = require('node:path');
const { spawn, execFileSync } = require('node:child_process');
const chromiumRun = require('./chromium.cjs');
const { makePool } = require('./pool.cjs');

const [root, chromium, testCase, shot] = process.argv.slice(2);
const moduleDir = path.join(root, 'data/adb/modules/corvelle');
const webroot = path.join(moduleDir, 'webroot');
const power = path.join(root, 'sys/class/power_supply');
const data = path.join(root, 'data/adb/corvelle');
// The hosts, as their sources show them: the bridge's methods (the page
// must do with exactly those), whether exec blocks the page's JavaScript,
// how an answer comes back, whether the app ever closes a command's root
// shell, whether spawn throws where root is refused (WebUI X runs only
// su) rather than give an unprivileged sh, whether it runs a script of its
// own once the page has loaded (KsuWebUI's click listener), and whether it
// rewrites the page (WebUI X: an inline module script and a style with its
// inset variables before </head>, its require.js before </body>, its
// policy header on HTML and, unless config.json says otherwise, a day-long
// cache on scripts and styles; always edge to edge, its inset variables
// from the system bars alone; v399-v423 closing the last root shell when
// the app goes to the background and opening an idle one when it comes
// back, unless config.json says killShellWhenBackground false). On every
// host spawn builds the root shell before it returns, and a thread of the
// shared pool waits for each command and hands its exit over.
const HOSTS = {
  kernelsu: {
    methods: ['exec', 'spawn', 'toast', 'fullScreen', 'enableEdgeToEdge', 'moduleInfo', 'listPackages', 'getPackagesInfo', 'exit'],
    blocking: true, delivery: 'url', closes: true, rewrite: false,
  },
  apatch: {
    methods: ['exec', 'spawn', 'toast', 'fullScreen', 'enableInsets', 'listPackages', 'getPackagesInfo'],
    blocking: true, delivery: 'url', closes: false, rewrite: false,
  },
  webuix: {
    methods: ['mmrl', 'toast', 'fullScreen', 'exec', 'execBool', 'spawn', 'moduleInfo'],
    blocking: false, delivery: 'evaluate', closes: true, rewrite: true, refusedThrows: true,
  },
  ksuwebui: {
    methods: ['exec', 'spawn', 'toast', 'fullScreen', 'enableInsets', 'moduleInfo', 'listPackages', 'getPackagesInfo', 'exit'],
    blocking: true, delivery: 'evaluate', closes: true, rewrite: false, afterLoad: true,
  },
  // 5ec1cff's KsuWebUI Standalone, which the one above grew from; its
  // v1.0 hands answers over with evaluateJavascript, as they are.
  'ksuwebui-5ec1cff': {
    methods: ['exec', 'spawn', 'toast', 'fullScreen', 'moduleInfo'],
    blocking: true, delivery: 'evaluate', closes: true, rewrite: false,
  },
};
// The phone's cores, less one: the threads of the shared pool.
const POOL_THREADS = 3;
// How long spawn holds the page while it builds the root shell.
const SHELL_START_MS = Number(process.env.CORVELLE_SHELL_START_MS || 50);
const hostName = process.env.CORVELLE_WEBUI_HOST || 'kernelsu';
const host = HOSTS[hostName] || fail(`no host ${hostName}`);
const darkMode = process.env.CORVELLE_WEBUI_DARK === '1';
const ORIGIN = 'https://mui.kernelsu.org/';
// What WebUI X writes into the page: its inset variables, the status bar's
// height without the display cutout (insets.top; 0 where it read them
// before the window had any).
const webuixHead = (insets) => '<script type="module">window.webuix = { ready: true };</script>'
  + `<style>:root { ${insets.top === null ? '' : `--window-inset-top: ${insets.top}px; `}--window-inset-bottom: 24px; --window-inset-left: 0px; --window-inset-right: 0px; }</style>`;
const WEBUIX_BODY = '<script src="/internal/assets/ext/require.js"></script>';
// WebUI X's policy and cache, unless the module's config.json says otherwise.
const webuixPolicy = `default-src 'self' data: blob: ${ORIGIN}; script-src 'self' 'unsafe-inline' 'unsafe-eval' ${ORIGIN}; `
  + `style-src 'self' 'unsafe-inline' ${ORIGIN}; connect-src *`;
const WEBUIX_CONFIG = {
  title: null, exitConfirm: true, caching: true, cachingMaxAge: 86400, pullToRefresh: false, killShellWhenBackground: true,
};
// The page's commands, as the bridge is given them: each checks first that
// it runs as root.
const AS_ROOT = '[ "$(id -u)" = 0 ] || (exit 77) && ';
const FOLLOW = 'sh /data/adb/modules/corvelle/report.sh --encoded --follow';
const HOLD_ON = 'sh /data/adb/modules/corvelle/report.sh --encoded --hold on';
const HOLD_OFF = 'sh /data/adb/modules/corvelle/report.sh --encoded --hold off';
const UNFOLLOW = 'sh /data/adb/modules/corvelle/report.sh --unfollow';
// The follower and its --unfollow carry the follower's token: the page's
// visit (12 hex digits) and a count.
const VISIT = / --visit [0-9a-f]{12}-[1-9][0-9]*$/;
const bareOf = (command) => command.replace(VISIT, '');
const COMMANDS = new Set([FOLLOW, HOLD_ON, HOLD_OFF, UNFOLLOW].map((command) => AS_ROOT + command));
const isFixed = (command) => COMMANDS.has(command)
  || ((bareOf(command) === AS_ROOT + FOLLOW || bareOf(command) === AS_ROOT + UNFOLLOW) && VISIT.test(command));

function fail(message) {
  throw new Error(message);
}

function expect(ok, message) {
  if (!ok) fail(message);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// How long a wait for something that must happen may last: the fixture
// library's patience, which webui_test.sh hands on.
const PATIENCE = 1000 * Number(process.env.CORVELLE_PATIENCE || 120);

// A command in the fixture root, as libsu runs it for the apps: a new root
// /system/bin/sh of the phone's userland per call, through the fixture
// library's in_root (unprivileged: the same shell, whose id says it is an
// app's uid, a stand-in for a manager refused root); the command written
// to its input, then an end marker with the status on its output and one
// on its errors; the output split into lines (a \r ends one too) and
// handed on one by one as they come, to onOut and onErr. It resolves with
// the status; a shell that ends before its marker (exit N in the command)
// is 1. end() ends the shell and all it runs.
const FIXTURE = path.join(__dirname, '..', 'lib', 'fixture.sh');
let markers = 0;
function runShell(command, { onOut = () => {}, onErr = () => {}, unprivileged = false } = {}) {
  const marker = `__corvelle_end_${process.pid}_${markers++}__`;
  const shell = unprivileged ? '/system/bin/env PATH=/tmp/unprivileged:/bin:/system/bin "$phone_sh"' : '"$phone_sh"';
  const child = spawn('bash', ['-c', `. "$0" && in_root "$1" ${shell}`, FIXTURE, root],
    { stdio: ['pipe', 'pipe', 'pipe'], detached: true });
  let status = null;
  let errDone = false;
  const splitter = (take) => {
    let rest = '';
    return {
      chunk(text) {
        rest += text;
        const parts = rest.split(/\r\n|\r|\n/);
        rest = parts.pop();
        parts.forEach(take);
      },
      flush() {
        if (rest !== '') take(rest);
        rest = '';
      },
    };
  };
  const out = splitter((line) => {
    if (status !== null) return;
    if (line.startsWith(`${marker} `)) status = Number(line.slice(marker.length + 1));
    else onOut(line);
  });
  const err = splitter((line) => {
    if (errDone) return;
    if (line === marker) errDone = true;
    else onErr(line);
  });
  child.stdout.setEncoding('utf8').on('data', (chunk) => out.chunk(chunk));
  child.stderr.setEncoding('utf8').on('data', (chunk) => err.chunk(chunk));
  child.stdin.on('error', () => {});
  child.stdin.end(`${command}\necho ${marker} $?\necho ${marker} >&2\n`);
  let killed = false;
  let closed = false;
  const done = new Promise((resolve, reject) => {
    child.on('error', reject);
    child.on('close', () => {
      closed = true;
      out.flush();
      err.flush();
      // libsu's status for a job whose shell was closed under it
      resolve(status === null ? (killed ? -1 : 1) : status);
    });
  });
  // Only a shell still open: once closed, its process group may be gone
  // and its number another's, such as a browser puppeteer started (a
  // group of its own), which would die under this test or another.
  const end = () => {
    if (closed) return;
    killed = true;
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch {
      // already gone
    }
  };
  return { done, end };
}
// inRoot(command) -> { errno, stdout, stderr }, the whole answer, as exec gives it.
async function inRoot(command, options = {}) {
  const out = [];
  const err = [];
  const errno = await runShell(command, { ...options, onOut: (l) => out.push(l), onErr: (l) => err.push(l) }).done;
  return { errno, stdout: out.join('\n'), stderr: err.join('\n') };
}

// battery(readings): the battery's readings, through the fixture library's
// set_battery; keys it does not know are the caller's own.
const READINGS = ['status', 'current', 'shown', 'raw', 'percent'];
function battery(readings) {
  const pairs = READINGS.filter((key) => readings[key] !== undefined).map((key) => `${key}=${readings[key]}`);
  execFileSync('bash', ['-c', '. "$0" && set_battery "$@"', FIXTURE, root, ...pairs]);
}
async function waitFor(what, test, ms = PATIENCE) {
  const deadline = Date.now() + ms;
  while (!(await test())) {
    if (Date.now() > deadline) fail(`timed out waiting for ${what}`);
    await sleep(50);
  }
}
// The module harness's own boot, up and stop_daemon (tests/lib/harness.sh),
// through bash, as the module's cases use them: service.sh as the root
// manager runs it at boot, the stand-in running and on record, and its end
// logged and shown. CORVELLE_MODULE is the module's source folder.
const HARNESS = path.join(__dirname, '..', 'lib', 'harness.sh');
function harness(script, ...args) {
  const child = spawn('bash', ['-c', `module=$1 && . "$0" && root=$2 && shift 2 && ${script}`, HARNESS,
    process.env.CORVELLE_MODULE, root, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  let stdout = '';
  let stderr = '';
  child.stdout.on('data', (chunk) => { stdout += chunk; });
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  return new Promise((resolve, reject) => {
    child.on('error', reject);
    child.on('close', (code) => (code === 0 ? resolve(stdout.trim()) : reject(new Error(`${script}: ${stderr.trim()}`))));
  });
}
const boot = () => harness('boot');
const startDaemon = () => harness('boot && wait_for "the daemon to start" up && cat "$root$standin_running"');
const stopDaemon = (status) => harness('stop_daemon "$1"', String(status));

let browser = null;
async function launch() {
  const run = await chromiumRun.launch(chromium, ['--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync']);
  ({ browser } = run);
  return run;
}
// close(run): the case's end, however it went: every shell the emulation
// started ended, the browser closed and its profile removed.
async function close(run) {
  shells.forEach((shell) => shell.end());
  await chromiumRun.close(run);
}

// encoded(text): text as report.sh --encoded gives it, for a made-up answer.
const encoded = (text) => `${Buffer.from(text, 'utf8').toString('base64')}\n`;

// percentDecoded(text): text as a javascript: URL is decoded before it
// runs: every % and two hex digits becomes that byte, read as UTF-8.
function percentDecoded(text) {
  const bytes = Buffer.from(text, 'utf8');
  const out = [];
  for (let i = 0; i < bytes.length; i++) {
    const hex = bytes.subarray(i + 1, i + 3).toString('latin1');
    if (bytes[i] === 0x25 && /^[0-9A-Fa-f]{2}$/.test(hex)) {
      out.push(parseInt(hex, 16));
      i += 2;
    } else {
      out.push(bytes[i]);
    }
  }
  return Buffer.from(out).toString('utf8');
}

// Every shell the emulation started, ended with the case.
const shells = new Set();
// The shared pool's threads, every page of the app's (tests/webui/pool.cjs):
// each command holds one from its spawn until its exit has been handed
// over. The lines come meanwhile, on other threads.
const pool = makePool(POOL_THREADS);

// open(options): the page, served and bridged as the host does. bridge is
// 'ksu', 'none', 'nospawn' (exec alone), 'throws' (spawn throws), 'silent'
// (spawn never answers) or 'refused' (a manager refused root: its commands
// run unprivileged, or WebUI X's spawn throws).
// answer(command) may give a made-up answer { errno, stdout, stderr } (or
// a promise of one) in place of running the command; edit(command, line)
// may change a line of its output, delay(command) holds each line back
// that many milliseconds, and cut(command) ends it, with status 0, after
// that many lines.
const MIME = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
};
async function open({
  bridge = 'ksu', answer = null, edit = null, delay = null, cut = null, dark = darkMode, insets = { top: 24 }, safeTop = 40,
} = {}) {
  const page = await browser.newPage();
  page.setDefaultTimeout(PATIENCE);
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2 });
  if (dark) await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
  // WebUI X draws the page under the status bar and the cutout, whose
  // height the WebView's safe area gives; the other apps pad the page.
  if (host.rewrite) {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: safeTop, bottom: 34, left: 0, right: 0 } });
  }
  // inFlight: the page's commands still running, by kind; most: the most
  // of each at once; shells: the root shells the app opened for the page,
  // and how many of them it has not closed.
  const seen = {
    commands: [], requests: [], responses: [], errors: [],
    inFlight: { follow: 0, hold: 0, unfollow: 0 }, most: { follow: 0, hold: 0, unfollow: 0 }, shells: { opened: 0, open: 0 },
    heard: 0, config: null, switching: [], stale: 0,
  };
  page.on('pageerror', (error) => seen.errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') seen.errors.push(message.text());
  });
  // The apps serve the module's webroot/ at their origin; WebUI X reads
  // its config.json, rewrites the page and adds its headers.
  const config = { ...WEBUIX_CONFIG };
  let background = () => {};
  if (host.rewrite && fs.existsSync(path.join(webroot, 'config.json'))) {
    Object.assign(config, JSON.parse(fs.readFileSync(path.join(webroot, 'config.json'), 'utf8')));
  }
  seen.config = config;
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = request.url();
    seen.requests.push(url);
    if (!url.startsWith(ORIGIN)) {
      request.abort();
      return;
    }
    const name = new URL(url).pathname.replace(/^\/+/, '') || 'index.html';
    const type = path.extname(name);
    const headers = {};
    if (host.rewrite && type === '.html') headers['Content-Security-Policy'] = webuixPolicy;
    if (host.rewrite && config.caching && (type === '.js' || type === '.css')) {
      headers['Cache-Control'] = `public, max-age=${config.cachingMaxAge}`;
    }
    seen.responses.push({ name, headers });
    if (host.rewrite && name === 'internal/assets/ext/require.js') {
      request.respond({ status: 200, headers, contentType: MIME['.js'], body: 'window.require = function () {};\n' });
      return;
    }
    const file = path.join(webroot, name);
    if (name.includes('..') || !fs.existsSync(file)) {
      request.respond({ status: 404, headers, body: '' });
      return;
    }
    let body = fs.readFileSync(file);
    if (host.rewrite && name === 'index.html') {
      body = body.toString('utf8').replace('</head>', `${webuixHead(insets)}</head>`).replace('</body>', `${WEBUIX_BODY}</body>`);
    }
    request.respond({ status: 200, headers, contentType: MIME[type] || 'application/octet-stream', body });
  });
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', (event) => {
      console.error(`blocked by the page's policy: ${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  if (bridge === 'refused') {
    const bin = path.join(root, 'tmp/unprivileged');
    fs.mkdirSync(bin, { recursive: true });
    fs.writeFileSync(path.join(bin, 'id'), '#!/system/bin/sh\necho 10123\n', { mode: 0o755 });
  }
  // A page made anew is a new document; the old one's commands run on to
  // their end, as they do once the page is closed: no app ends them, and
  // their answers go to whatever document the WebView now shows, where a
  // callback of the old one's name would take them (seen.stale counts
  // those the new one had no callback for, which the app logs).
  let generation = 0;
  let lastShell = null;
  page.on('framenavigated', (frame) => {
    if (frame !== page.mainFrame()) return;
    generation += 1;
    seen.inFlight = { follow: 0, hold: 0, unfollow: 0 };
  });
  if (bridge !== 'none') {
    // What the host runs a script of its own on the page with: KernelSU
    // and APatch through a javascript: URL, percent-decoded first.
    let deliveries = Promise.resolve();
    const deliver = (script, made = generation, callback = null) => {
      deliveries = deliveries.then(async () => {
        try {
          if (made !== generation && callback && !(await page.evaluate((name) => name in window, callback))) {
            seen.stale += 1;
            return;
          }
          await page.evaluate(host.delivery === 'url' ? percentDecoded(script) : script);
        } catch (error) {
          if (!page.isClosed()) seen.errors.push(`the callback never ran: ${error.message}`);
        }
      });
      return deliveries;
    };
    const quoted = (text) => JSON.stringify(String(text));
    // run(command, onOut, onErr) -> the status: the command as the host runs it.
    const run = async (command, onOut, onErr, made = generation) => {
      seen.commands.push(command);
      const kind = command.includes('--hold') ? 'hold' : (command.includes('--unfollow') ? 'unfollow' : 'follow');
      const bare = bareOf(command.startsWith(AS_ROOT) ? command.slice(AS_ROOT.length) : command);
      seen.inFlight[kind] += 1;
      seen.most[kind] = Math.max(seen.most[kind], seen.inFlight[kind]);
      let counted = false;
      try {
        const madeUp = answer && answer(bare);
        if (madeUp) {
          const a = await madeUp;
          // Its lines, the last newline ending the last one.
          const lines = (text) => String(text).split('\n').filter((l, n, all) => l !== '' || n < all.length - 1);
          lines(a.stdout).forEach(onOut);
          lines(a.stderr).forEach(onErr);
          return a.errno;
        }
        let lines = 0;
        let held = Promise.resolve();
        const shell = runShell(command, {
          unprivileged: bridge === 'refused',
          onOut: (line) => {
            lines += 1;
            if (kind === 'follow') seen.heard += 1;
            const wait = delay ? delay(bare) : 0;
            const text = edit ? edit(bare, line) : line;
            held = held.then(() => (wait ? sleep(wait) : null)).then(() => onOut(text));
            if (cut && lines >= cut(bare)) shell.end();
          },
          onErr,
        });
        shells.add(shell);
        lastShell = shell;
        let status = await shell.done;
        // Its shell has ended: on the phone it runs no more, whatever
        // of its output the app has still to hand over.
        if (made === generation) seen.inFlight[kind] -= 1;
        counted = true;
        if (cut && lines >= cut(bare)) status = 0;
        await held;
        shells.delete(shell);
        return status;
      } finally {
        if (made === generation && !counted) seen.inFlight[kind] -= 1;
      }
    };
    const opened = () => {
      seen.shells.opened += 1;
      seen.shells.open += 1;
    };
    const closed = () => {
      if (host.closes) seen.shells.open -= 1;
    };
    // spawn: the root shell is built (the page held meanwhile, by the
    // bridge's prompt), then each line to the callback object the page
    // named as it comes, and the exit once a thread of the pool has it (an
    // error after a failure, its message empty: the apps' error list is a
    // callback list, which keeps nothing). The shell closes after the exit.
    await page.exposeFunction('corvelleTestSpawn', async (command, callback) => {
      const made = generation;
      opened();
      const thread = pool.thread();
      const emit = (stream) => (line) => deliver(`(function(){ try { ${callback}.${stream}.emit('data', ${quoted(line)}); } catch (e) { console.error('emitData', e); } })();`, made, callback);
      const code = await run(command, emit('stdout'), emit('stderr'), made);
      await thread;
      deliver(`(function(){ try { ${callback}.emit('exit', ${code}); } catch (e) { console.error('emitExit error: ' + e); } })();`, made, callback);
      if (code !== 0) {
        deliver(`(function(){ try { var err = new Error(); err.exitCode = ${code}; err.message = ""; ${callback}.emit('error', err); } catch (e) { console.error('emitErr', e); } })();`, made, callback);
      }
      pool.release();
      closed();
    });
    // WebUI X v399-v423 when the app goes to the background and comes
    // back, as config.json lets it: the last root shell closed, and an
    // idle one opened.
    background = (hidden) => {
      if (!host.rewrite || !config.killShellWhenBackground) return;
      if (hidden && lastShell) lastShell.end();
      if (!hidden) opened();
    };
    // exec: the page's prompt() stays open while the command runs where
    // exec blocks the page (answered once it has ended); elsewhere the
    // answer comes later.
    const execAnswer = async (command, callback, answered = async () => {}) => {
      const out = [];
      const err = [];
      opened();
      const code = await run(command, (l) => out.push(l), (l) => err.push(l)).finally(closed);
      await answered();
      deliver(`(function(){ try { ${callback}(${code}, ${quoted(out.join('\n'))}, ${quoted(err.join('\n'))}); } catch (e) { console.error(e); } })();`);
    };
    page.on('dialog', async (dialog) => {
      if (dialog.message().startsWith('corvelle-shell:')) {
        await sleep(SHELL_START_MS);
        await dialog.accept('').catch(() => {});
        return;
      }
      const [command, callback] = JSON.parse(dialog.message().replace(/^corvelle-exec:/, ''));
      await execAnswer(command, callback, () => dialog.accept(''));
    });
    await page.exposeFunction('corvelleTestExecLater', execAnswer);
    await page.evaluateOnNewDocument((mode, methods, blocking, rewrite, refusedThrows) => {
      const bridge = {};
      for (const name of methods) bridge[name] = () => '';
      bridge.exec = (command, options, callback) => {
        if (mode === 'throws') throw new Error('the bridge is gone');
        if (mode === 'silent') return;
        if (blocking) window.prompt(`corvelle-exec:${JSON.stringify([command, callback])}`);
        else window.corvelleTestExecLater(command, callback);
      };
      bridge.spawn = (command, args, options, callback) => {
        if (mode === 'throws') throw new Error('the bridge is gone');
        if (mode === 'refused' && refusedThrows) throw new Error('Error: Java exception was raised during method invocation');
        // What the page showed of the switch as it called the bridge.
        if (command.includes('--hold')) {
          window.corvelleTestSwitching = window.corvelleTestSwitching || [];
          window.corvelleTestSwitching.push(document.querySelector('#hold-text').textContent);
        }
        if (mode === 'silent') return;
        window.corvelleTestSpawn(command, callback);
        // (A page going away may open no dialog: its call is not held.)
        if (!unloading) window.prompt('corvelle-shell:');
      };
      let unloading = false;
      window.addEventListener('pagehide', () => { unloading = true; }, true);
      if (!methods.includes('spawn') || mode === 'nospawn') delete bridge.spawn;
      if (!methods.includes('exec')) delete bridge.exec;
      window.ksu = bridge;
      if (rewrite) {
        window.webui = {};
        window.$corvelle = {};
      }
    }, bridge, host.methods, host.blocking, host.rewrite, Boolean(host.refusedThrows));
  }
  await page.goto(`${ORIGIN}index.html`);
  // KsuWebUI's script of its own once the page has loaded: a listener on
  // every click.
  if (host.afterLoad) {
    await page.evaluate(() => document.addEventListener('click', () => {}, true));
  }
  return { page, seen, background: (hidden) => background(hidden) };
}

function refreshes(page, count) {
  return page.waitForFunction((n) => Number(document.body.dataset.refreshes || 0) >= n,
    { timeout: PATIENCE }, count);
}
const text = (page, selector) => page.$eval(selector, (element) => element.textContent);
async function waitForText(page, selector, pattern) {
  try {
    await page.waitForFunction((s, p) => new RegExp(p).test(document.querySelector(s).textContent),
      { timeout: PATIENCE }, selector, pattern.source);
  } catch {
    fail(`${selector} never matched ${pattern}: ${await text(page, selector)}${await saidWrong(page)}`);
  }
}
// what the page says is wrong, for a failure's message
const saidWrong = async (page) => page.$eval('#problems', (e) => (e.hidden ? '' : ` (the page says: ${e.textContent})`));
async function expectText(page, selector, pattern) {
  const shown = await text(page, selector);
  if (!pattern.test(shown)) fail(`${selector} is "${shown}", not ${pattern}${await saidWrong(page)}`);
}
// The page places the module's sentences and words none of its own (the
// golden module case words them): reportNow is the report as report.sh
// gives it in the root now, and a sentence is placed when the element's
// span of each language holds the report's KEY_zh or KEY_en.
async function reportNow() {
  const { stdout } = await inRoot('sh /data/adb/modules/corvelle/report.sh');
  return new Map(stdout.split('\n').filter((line) => line.includes('='))
    .map((line) => [line.slice(0, line.indexOf('=')), line.slice(line.indexOf('=') + 1)]));
}
async function placed(page, selector, values, keys) {
  const shown = await page.evaluate((s) => Object.fromEntries(['zh', 'en'].map((lang) => {
    const span = document.querySelector(`${s} [lang="${lang}"]`);
    return [lang, span ? span.textContent : null];
  })), selector);
  const missing = keys.flatMap((key) => ['zh', 'en'].map((lang) => [key, lang, values.get(`${key}_${lang}`)]))
    .filter(([, lang, want]) => !want || shown[lang] === null || !shown[lang].includes(want));
  return { shown, missing };
}
async function expectPlaced(page, selector, keys, values = null) {
  const { shown, missing } = await placed(page, selector, values ?? await reportNow(), keys);
  expect(missing.length === 0, `${selector} shows ${JSON.stringify(shown)}, without the report's ${missing.map(([key, lang, want]) => `${key}_${lang} "${want}"`).join(', ')}`);
}
// waitForPlaced: the same, once the page has caught up with the phone.
async function waitForPlaced(page, selector, keys) {
  await waitFor(`${selector} to show the report's ${keys.join(', ')}`, async () => (await placed(page, selector, await reportNow(), keys)).missing.length === 0);
}
async function waitForState(page, state) {
  try {
    await page.waitForFunction((s) => document.querySelector('#state-card').classList.contains(s), { timeout: PATIENCE }, state);
  } catch {
    fail(`the page never showed ${state}: ${await text(page, '#state')}${await saidWrong(page)}`);
  }
}
// Each page ran only the module's commands, loaded only its own files and raised nothing.
function expectClean(seen) {
  const foreign = seen.commands.filter((command) => !isFixed(command));
  // One follower at a time, and one switch.
  expect(seen.most.follow <= 1 && seen.most.hold <= 1 && seen.most.unfollow <= 1, `commands at once: ${JSON.stringify(seen.most)}`);
  expect(foreign.length === 0, `commands outside the fixed set: ${foreign.join(' | ')}`);
  const outside = seen.requests.filter((url) => !url.startsWith(ORIGIN));
  expect(outside.length === 0, `loaded from outside the page's origin: ${outside.join(' ')}`);
  // WebUI X's inline script is stopped by the page's policy (the page has
  // no inline script of its own), and the page needs nothing of it: the
  // case passes without it. Its inline style, with the insets, applies.
  const own = seen.errors.filter((error) => !(host.rewrite
    && (/^blocked by the page's policy: script-src-elem inline$/.test(error)
      || /^Executing inline script violates the following Content Security Policy directive 'script-src 'self''/.test(error))));
  expect(own.length === 0, `the page reported errors: ${own.join(' | ')}`);
}

module.exports = {
  testCase, shot, moduleDir, power, data, host, POOL_THREADS, AS_ROOT, HOLD_ON, HOLD_OFF, UNFOLLOW,
  fail, expect, sleep, inRoot, battery, waitFor, boot, startDaemon, stopDaemon, launch, close, encoded, open,
  refreshes, text, waitForText, expectText, reportNow, expectPlaced, waitForPlaced, waitForState, expectClean,
};
