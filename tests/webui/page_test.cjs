'use strict';
// Drives the module's page in headless Chromium against a module fixture
// root, as one of the four apps that open it on a phone serves and bridges
// it (CORVELLE_WEBUI_HOST: kernelsu, apatch, webuix or ksuwebui; in dark
// mode with CORVELLE_WEBUI_DARK=1). The page comes from the apps' origin,
// https://mui.kernelsu.org/, through request interception, never file://.
// The stand-in bridge is put in place before the page's scripts, with that
// host's methods, and runs each command as libsu runs it for the apps: a
// new /system/bin/sh of the phone's userland per call, chrooted in the root
// by the fixture library's in_root. The blocking hosts block the page's
// JavaScript while the command runs (a prompt() the test answers); the
// answer comes back as that host delivers it: KernelSU and APatch in a
// javascript: URL, percent-decoded before it runs, the others evaluated as
// they are. A case may put a bad answer in its place. Every case also
// checks that the page ran only the module's fixed commands, loaded
// nothing but its own files and raised no error of its own.
//
// node page_test.cjs ROOT CHROMIUM CASE [PNG]
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawn, execFileSync } = require('node:child_process');
const puppeteer = require('puppeteer-core');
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
  // 5ec1cff's KsuWebUI Standalone, which the one above grew from.
  'ksuwebui-5ec1cff': {
    methods: ['exec', 'spawn', 'toast', 'fullScreen', 'moduleInfo'],
    blocking: true, delivery: 'url', closes: true, rewrite: false,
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
const COMMANDS = new Set([FOLLOW, HOLD_ON, HOLD_OFF, UNFOLLOW].map((command) => AS_ROOT + command));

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
  const done = new Promise((resolve, reject) => {
    child.on('error', reject);
    child.on('close', () => {
      out.flush();
      err.flush();
      // libsu's status for a job whose shell was closed under it
      resolve(status === null ? (killed ? -1 : 1) : status);
    });
  });
  const end = () => {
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
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'corvelle-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  // Chromium will not start as root with its sandbox.
  if (process.getuid() === 0) args.push('--no-sandbox');
  // Chromium's state (its config, dconf's cache) stays in the profile, not in HOME.
  const env = { ...process.env, HOME: profile, XDG_CONFIG_HOME: profile, XDG_CACHE_HOME: profile };
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile, env });
  return profile;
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
    heard: 0, config: null, switching: [],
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
  // A page made anew is a new document, which the old one's commands no
  // longer reach; they run on to their end, as they do once the page is
  // closed: no app ends them.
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
    const deliver = (script, made = generation) => {
      if (made !== generation) return deliveries;
      deliveries = deliveries.then(async () => {
        try {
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
      const bare = command.startsWith(AS_ROOT) ? command.slice(AS_ROOT.length) : command;
      seen.inFlight[kind] += 1;
      seen.most[kind] = Math.max(seen.most[kind], seen.inFlight[kind]);
      try {
        const made = answer && answer(bare);
        if (made) {
          const a = await made;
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
        if (cut && lines >= cut(bare)) status = 0;
        await held;
        shells.delete(shell);
        return status;
      } finally {
        if (made === generation) seen.inFlight[kind] -= 1;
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
      const emit = (stream) => (line) => deliver(`(function(){ try { ${callback}.${stream}.emit('data', ${quoted(line)}); } catch (e) { console.error('emitData', e); } })();`, made);
      const code = await run(command, emit('stdout'), emit('stderr'), made);
      await thread;
      deliver(`(function(){ try { ${callback}.emit('exit', ${code}); } catch (e) { console.error('emitExit error: ' + e); } })();`, made);
      if (code !== 0) {
        deliver(`(function(){ try { var err = new Error(); err.exitCode = ${code}; err.message = ""; ${callback}.emit('error', err); } catch (e) { console.error('emitErr', e); } })();`, made);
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
  const foreign = seen.commands.filter((command) => !COMMANDS.has(command));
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

const cases = {
  // A running daemon on capacity_raw 7313: the state with why that file,
  // each figure by its value in its place, the current's way from the
  // status; then the figures of each change (hundredths padded, a status
  // holding "=", the current charging, at zero, discharging, not charging).
  async running_figures() {
    battery({ raw: 7313, shown: 73, percent: 73, status: 'Charging', current: 120000 });
    const pid = await startDaemon();
    const { page, seen } = await open();
    await refreshes(page, 1);
    const values = await reportNow();
    expect(values.get('pid') === pid, `the report's pid is ${values.get('pid')}, not ${pid}`);
    await expectPlaced(page, '#state', ['state', 'choice'], values);
    await expectText(page, '#real', /^73\.13 %$/);
    await expectText(page, '#shown', /^73 %$/);
    await expectPlaced(page, '#status', ['status'], new Map([['status_zh', values.get('status_zh')], ['status_en', 'Charging']]));
    // Charging, as the status says, whatever the sign: drivers differ.
    expect(values.get('current_flow') === 'charging', `the report's flow is ${values.get('current_flow')}`);
    await expectText(page, '#current', /^120 mA/);
    await expectPlaced(page, '#current .flow', ['flow'], values);
    await expectText(page, '#current .raw', /^120000 µA$/);
    await expectPlaced(page, '#real-file', ['real'], values);
    await expectText(page, '#log', /started on capacity_raw$/m);
    expect(await page.$eval('#hold', (e) => e.checked && !e.disabled), 'the hold is not shown on');
    expect(await page.$eval('#problems', (e) => e.hidden), `a problem shown: ${await text(page, '#problems')}`);
    // The next refreshes show the next figures, each in its place: the
    // hundredths padded, a status holding "=" whole, the current charging.
    const steps = [
      { raw: 7305, shown: 74, status: 'Charging', current: -250000, real: '73.05 %', current_text: '250 mA', raw_text: '-250000 µA' },
      { raw: 7305, shown: 74, status: 'Char=ging', current: -250000, real: '73.05 %', current_text: '250 mA', raw_text: '-250000 µA' },
      { raw: 7310, shown: 75, status: 'Full', current: 0, real: '73.10 %', current_text: '0 mA', raw_text: '0 µA' },
      { raw: 7300, shown: 76, status: 'Discharging', current: 1500, real: '73.00 %', current_text: '1.5 mA', raw_text: '1500 µA' },
      { raw: 7300, shown: 76, status: 'Not charging', current: -1500, real: '73.00 %', current_text: '1.5 mA', raw_text: '-1500 µA' },
    ];
    // Each until a report read after the change shows it: one read before
    // may still be on its way.
    for (const [i, step] of steps.entries()) {
      battery(step);
      const now = await reportNow();
      const both = (key) => `${now.get(`${key}_zh`) ?? ''}${now.get(`${key}_en`) ?? ''}`;
      const want = JSON.stringify({
        real: step.real, shown: `${step.shown} %`, status: `${now.get('status_zh') ?? ''}${step.status}`,
        current: `${step.current_text}${both('flow')}${step.raw_text}`, file: both('real'),
      });
      let shownNow = null;
      const showing = async () => {
        shownNow = JSON.stringify(await page.evaluate(() => ({
          real: document.querySelector('#real').textContent,
          shown: document.querySelector('#shown').textContent,
          status: document.querySelector('#status').textContent,
          current: document.querySelector('#current').textContent,
          file: document.querySelector('#real-file').textContent,
        })));
        return shownNow === want;
      };
      try {
        await waitFor(`step ${i + 1}`, showing);
      } catch {
        fail(`step ${i + 1} shows ${shownNow}, not ${want}`);
      }
    }
    expectClean(seen);
  },

  // No text under the system bars. KernelSU, APatch and KsuWebUI pad the
  // page themselves; WebUI X draws it under them, and its inset variable
  // may be short of the cutout, read 0 or not be set at all: the page
  // keeps clear by the larger of it and the WebView's safe area. WebUI X is also told, by
  // config.json, to ask nothing on leaving and to cache none of the
  // page's files, whose names stay the same from one version to the next.
  async insets() {
    await startDaemon();
    const rows = host.rewrite
      ? [{ variable: 24, safe: 40, top: 40 }, { variable: 0, safe: 40, top: 40 }, { variable: 48, safe: 40, top: 48 },
        { variable: null, safe: 40, top: 40 }]
      : [{ top: 0 }];
    for (const row of rows) {
      const { page, seen } = await open({ insets: { top: row.variable }, safeTop: row.safe });
      await refreshes(page, 1);
      const top = await page.evaluate(() => getComputedStyle(document.body).paddingTop);
      expect(top === `${row.top}px`, `${JSON.stringify(row)}: the page's top padding is ${top}`);
      // At the bottom too, the larger: the safe area's 34 px over WebUI X's 24.
      const bottom = await page.evaluate(() => getComputedStyle(document.body).paddingBottom);
      expect(bottom === (host.rewrite ? '34px' : '0px'), `${JSON.stringify(row)}: the page's bottom padding is ${bottom}`);
      const header = await page.$eval('header', (e) => e.getBoundingClientRect().top);
      expect(header >= row.top, `${JSON.stringify(row)}: the header starts at ${header} px`);
      if (host.rewrite) {
        const { title, exitConfirm, caching } = seen.config;
        expect(title === 'corvelle' && exitConfirm === false && caching === false,
          `WebUI X is told ${JSON.stringify(seen.config)}`);
        const cached = seen.responses.filter((r) => r.headers['Cache-Control']);
        expect(cached.length === 0, `cached for a day: ${cached.map((r) => r.name).join(' ')}`);
        const policed = seen.responses.filter((r) => r.headers['Content-Security-Policy']).map((r) => r.name);
        expect(JSON.stringify(policed) === '["index.html"]', `WebUI X's policy came with ${policed.join(' ')}`);
      }
      expectClean(seen);
      await page.close();
    }
  },

  // The log's last lines, in order, and the switch when the report has no
  // hold it can read.
  async log_and_hold() {
    await startDaemon();
    const lines = Array.from({ length: 10 }, (_, i) => `line ${i + 1} a=b \\c`);
    fs.appendFileSync(path.join(data, 'corvelle.log'), `${lines.join('\n')}\n`);
    let hold = 'keep';
    const { page, seen } = await open({
      edit: (command, line) => (hold === 'keep' ? line
        : encoded(Buffer.from(line, 'base64').toString('utf8').replace(/^hold=.*\n/m, hold)).trim()),
    });
    await refreshes(page, 1);
    const log = await text(page, '#log');
    expect(log === lines.slice(-6).join('\n'), `the log shows:\n${log}\nnot the last six lines in order`);
    expect(await page.$eval('#hold', (e) => e.checked && !e.disabled), 'the hold is not shown on');
    for (const [n, answer] of [[2, ''], [3, 'hold=?\n']]) {
      hold = answer;
      await refreshes(page, n);
      expect(await page.$eval('#hold', (e) => e.disabled && !e.checked), `with ${JSON.stringify(answer)} the switch is not disabled`);
      await expectText(page, '#hold-text', /^\?\?$/);
    }
    hold = 'keep';
    await refreshes(page, 4);
    expect(await page.$eval('#hold', (e) => e.checked && !e.disabled), 'the hold is not shown on again');
    expectClean(seen);
  },

  // The not-started, running, stopped and waiting states, as the page
  // words them, with what became of the level once it stopped.
  async states() {
    const { page, seen } = await open();
    await waitForState(page, 'not_started');
    await expectPlaced(page, '#state', ['state']);
    // Until corvelle runs, the switch says when it takes effect.
    await expectPlaced(page, '#hold-text', ['hold', 'hold_note']);
    await startDaemon();
    await waitForState(page, 'running');
    await waitForPlaced(page, '#hold-text', ['hold']);
    expect(!/\n/.test(await text(page, '#hold-text')), `a note while it runs: ${await text(page, '#hold-text')}`);
    await stopDaemon(10);
    await waitForState(page, 'stopped');
    await waitForPlaced(page, '#state', ['state', 'advice', 'level']);
    await expectText(page, '#log', /corvelle stopped: the battery status could not be read \(exit status 10\)$/m);
    await expectText(page, '#log', /The phone shows its own level \(50 % at the stop\), kept in step till next boot$/m);
    // The next boot finds no real-capacity file yet, and waits for the driver.
    fs.rmSync(path.join(power, 'bms/capacity_raw'));
    fs.rmSync(path.join(power, 'bms/real_capacity'));
    await boot();
    await waitForState(page, 'waiting');
    await waitForPlaced(page, '#state', ['state', 'waiting', 'figures']);
    await expectPlaced(page, '#real-file', ['real']);
    // A 0-255 byte beside a 78 % gauge and no real_capacity: corvelle does
    // not start, and the page gives no percentage, rather than 1.99 %.
    fs.writeFileSync(path.join(power, 'bms/capacity_raw'), '199\n');
    battery({ shown: 78 });
    await boot();
    await waitForPlaced(page, '#real-file', ['real']);
    expect((await reportNow()).get('real') === '199', 'the report does not read the byte');
    await expectText(page, '#real', /^\?$/);
    const real = await page.evaluate(() => document.querySelector('#chart').uplot.data[1].slice(-1)[0]);
    expect(real === null || real === undefined, `the chart's real level reads ${real}`);
    expectClean(seen);
  },

  // The switch creates and removes the marker, with the module list's
  // note; a switch that fails says so and shows the hold as it is.
  async switch() {
    await startDaemon();
    const marker = path.join(data, 'no_trickle');
    const prop = () => fs.readFileSync(path.join(moduleDir, 'module.prop'), 'utf8');
    const { page, seen } = await open();
    await refreshes(page, 1);
    await page.click('#hold');
    await waitFor('the marker', () => fs.existsSync(marker));
    await waitForPlaced(page, '#hold-text', ['hold']);
    expect(!(await page.$eval('#hold', (e) => e.checked)), 'the switch still shows the hold on');
    // It said it was switching before it called the bridge, which holds
    // the page while the app builds its root shell.
    const switching = await page.evaluate(() => window.corvelleTestSwitching);
    expect(JSON.stringify(switching) === JSON.stringify(['正在切换…Switching…']), `the switch showed ${JSON.stringify(switching)} as it called the bridge`);
    expect(await page.$eval('#problems', (e) => e.hidden), `a switch that worked said: ${await text(page, '#problems')}`);
    expect(prop().includes('【满电保持已关闭 / hold off】'), 'the module list was not told');
    await page.click('#hold');
    await waitFor('the marker to go', () => !fs.existsSync(marker));
    await waitForPlaced(page, '#hold-text', ['hold']);
    expect(await page.$eval('#hold', (e) => e.checked), 'the switch does not show the hold on');
    expect(!prop().includes('满电保持已关闭'), "the module list kept the hold's note");
    expect(seen.commands.includes(AS_ROOT + HOLD_OFF) && seen.commands.includes(AS_ROOT + HOLD_ON), 'the switch ran no hold.sh');
    // A switch that fails says so, with hold.sh's own error, and shows the
    // hold as it really is: here the marker's folder cannot be made.
    fs.rmSync(data, { recursive: true });
    fs.writeFileSync(data, '');
    await page.click('#hold');
    await waitForText(page, '#problems', /命令失败（退出状态 1）：hold\.sh off：.*\/data\/adb\/corvelle.*The command failed \(exit status 1\): hold\.sh off: .*\/data\/adb\/corvelle/);
    expect(await page.$eval('#hold', (e) => e.checked && !e.disabled), 'a failed switch shows the hold off');
    expectClean(seen);
  },

  // The chart's two lines drawn on its canvas in dark mode, each holding
  // its own series of values in its own colour.
  async chart() {
    battery({ raw: 9700, shown: 97, percent: 97, status: 'Charging', current: -900000 });
    await startDaemon();
    const { page, seen } = await open({ dark: true });
    for (let i = 1; i <= 3; i++) {
      await refreshes(page, i);
      battery({ raw: 9700 + 90 * i, shown: [98, 99, 99][i - 1] });
    }
    await refreshes(page, 4);
    // Pixels of each line's colour on the chart's canvas.
    const counts = await page.evaluate(() => {
      const canvas = document.querySelector('#chart canvas');
      const css = getComputedStyle(document.documentElement);
      const rgb = (name) => {
        const probe = document.createElement('div');
        probe.style.color = css.getPropertyValue(name);
        document.body.append(probe);
        const [r, g, b] = getComputedStyle(probe).color.match(/\d+/g).map(Number);
        probe.remove();
        return [r, g, b];
      };
      const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const count = ([r, g, b]) => {
        let n = 0;
        for (let i = 0; i < pixels.length; i += 4) {
          if (Math.abs(pixels[i] - r) + Math.abs(pixels[i + 1] - g) + Math.abs(pixels[i + 2] - b) < 40
            && pixels[i + 3] > 200) n++;
        }
        return n;
      };
      return { real: count(rgb('--real')), shown: count(rgb('--shown')), points: window.document.body.dataset.refreshes };
    });
    expect(counts.real > 100 && counts.shown > 100, `the chart's lines are not drawn: ${JSON.stringify(counts)}`);
    // Each line holds its own values, in the colour its legend gives.
    const drawn = await page.evaluate(() => {
      const u = document.querySelector('#chart').uplot;
      const css = getComputedStyle(document.documentElement);
      return [1, 2].map((i) => ({ label: u.series[i].label, stroke: u.series[i].stroke(u, i),
        values: u.data[i], colour: css.getPropertyValue(i === 1 ? '--real' : '--shown').trim() }));
    });
    const want = [['实际 real %', [97, 97.9, 98.8, 99.7]], ['显示 shown %', [97, 98, 99, 99]]];
    drawn.forEach((line, i) => {
      expect(line.label === want[i][0] && line.stroke === line.colour, `line ${i + 1} is ${line.label} in ${line.stroke}`);
      expect(JSON.stringify(line.values) === JSON.stringify(want[i][1]), `${line.label} holds ${JSON.stringify(line.values)}, not ${JSON.stringify(want[i][1])}`);
    });
    // Made anew, as WebUI X makes the page when the phone is turned: the
    // chart goes on from its points. A chart left more than a minute ago
    // is another visit's, and a new one starts.
    const drawnNow = () => page.evaluate(() => document.querySelector('#chart').uplot.data[1]);
    const before = await drawnNow();
    await page.reload();
    await refreshes(page, 1);
    const after = await drawnNow();
    expect(after.length === before.length + 1 && JSON.stringify(after.slice(0, -1)) === JSON.stringify(before),
      `after the page was made anew the chart holds ${JSON.stringify(after)}`);
    await page.evaluate(() => {
      const kept = JSON.parse(localStorage.getItem('corvelle.chart'));
      localStorage.setItem('corvelle.chart', JSON.stringify({ ...kept, at: kept.at - 120000 }));
    });
    await page.reload();
    await refreshes(page, 1);
    const later = await drawnNow();
    expect(later.length === 1, `a page opened two minutes later drew ${JSON.stringify(later)}`);
    expectClean(seen);
  },

  // Levels close together give the y-axis labels with two decimals: none
  // of them is cut at the chart's left edge, and the axis stays around
  // them; ten minutes carry three time labels or more, the last one whole.
  async axis_labels() {
    battery({ raw: 7313, shown: 73, percent: 73, status: 'Charging', current: -900000 });
    await startDaemon();
    const { page, seen } = await open();
    // One point: a minute of time axis with labels of its own, not one
    // instant named three times. The level shown moves in whole steps and
    // is drawn as steps, plainly, as its key shows it.
    await refreshes(page, 1);
    const first = await page.evaluate(() => {
      const u = document.querySelector('#chart').uplot;
      return { ticks: u.axes[0]._values, span: u.scales.x.max - u.scales.x.min, dash: u.series[2].dash, paths: typeof u.series[2].paths };
    });
    expect(first.span >= 60, `the time axis spans ${first.span} s`);
    expect(first.ticks && new Set(first.ticks).size === first.ticks.length && first.ticks.length > 1,
      `the time axis reads ${JSON.stringify(first)}`);
    expect(first.dash === undefined && first.paths === 'function', `the level shown is drawn ${JSON.stringify(first)}`);
    for (let i = 1; i <= 3; i++) {
      await refreshes(page, i);
      battery({ raw: 7313 + i });
    }
    await refreshes(page, 4);
    const edge = await page.evaluate(() => {
      const u = document.querySelector('#chart').uplot;
      const canvas = document.querySelector('#chart canvas');
      const ctx = canvas.getContext('2d');
      // Any ink in the first two columns of device pixels is a label cut short.
      const column = ctx.getImageData(0, 0, 2, canvas.height).data;
      let ink = 0;
      for (let i = 3; i < column.length; i += 4) if (column[i] > 0) ink++;
      const labels = [...document.querySelectorAll('#chart .u-axis')].length;
      return { ink, labels, ticks: u.axes[1]._values };
    });
    expect(edge.ticks && edge.ticks.some((t) => /\.\d\d$/.test(t)), `no label with two decimals: ${JSON.stringify(edge.ticks)}`);
    expect(edge.ink === 0, `a y-axis label is cut at the left edge (${edge.ink} pixels of ink there): ${JSON.stringify(edge.ticks)}`);
    // Ten minutes of points: at least three time labels, the last not cut
    // at the right edge.
    const late = await page.evaluate(() => {
      const u = document.querySelector('#chart').uplot;
      const start = u.data[0][0];
      const times = Array.from({ length: 121 }, (_, i) => start + 5 * i);
      // Levels that do not move: an axis around them, not 0 to 150.
      u.setData([times, times.map(() => 73), times.map(() => 73)]);
      const canvas = document.querySelector('#chart canvas');
      const column = canvas.getContext('2d').getImageData(canvas.width - 2, 0, 2, canvas.height).data;
      let ink = 0;
      for (let i = 3; i < column.length; i += 4) if (column[i] > 0) ink++;
      return { labels: u.axes[0]._values, ink, range: [u.scales.y.min, u.scales.y.max] };
    });
    expect(late.range[0] >= 71 && late.range[1] <= 75, `a flat level's axis runs ${JSON.stringify(late.range)}`);
    expect(late.labels && late.labels.length >= 3, `ten minutes carry the time labels ${JSON.stringify(late.labels)}`);
    expect(late.ink === 0, `a time label is cut at the right edge (${late.ink} pixels of ink there): ${JSON.stringify(late.labels)}`);
    expectClean(seen);
  },

  // Each bad answer the page can get, said in both languages, as text, and
  // tried again at the next refresh: no bridge, a bridge that throws or
  // never answers, a failed command, a report it cannot read, figures the
  // phone cannot read (shown as "?").
  async bad_answers() {
    const rows = [
      { name: 'no bridge', bridge: 'none', zh: /找不到 root 管理器的 JavaScript 接口（ksu\.spawn）/, en: /bridge \(ksu\.spawn\) is missing/ },
      // A bridge with exec alone lacks what the page needs: it is missing.
      { name: 'no spawn', bridge: 'nospawn', zh: /找不到 root 管理器的 JavaScript 接口（ksu\.spawn）/, en: /bridge \(ksu\.spawn\) is missing/, not: /Cannot run/ },
      { name: 'the bridge throws', bridge: 'throws', zh: /无法运行命令 sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded --follow：Error: the bridge is gone/, en: /Cannot run sh .*report\.sh --encoded --follow: Error: the bridge is gone/ },
      // Said once, in its own words: the whole of what the page says.
      { name: 'no answer', bridge: 'silent', zh: /^命令 10 秒内没有回应：sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded --follow/, en: /No answer in 10 seconds from: sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded --follow$/, not: /无法运行|Cannot run/ },
      // A manager refused root runs the page's commands unprivileged.
      // WebUI X runs only su, and its spawn throws a Java exception.
      { name: 'root refused', bridge: 'refused', zh: /^root 管理器拒绝了 root 权限/, en: /The root manager refused root: allow root for this module's page in the manager\.$/, not: /exit status|Java/ },
      { name: 'non-zero status', answer: { errno: 13, stdout: '', stderr: 'sh: report.sh: Permission denied\n' }, zh: /命令失败（退出状态 13）：.*Permission denied/, en: /The command failed \(exit status 13\): sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded --follow: sh: report\.sh: Permission denied/ },
      { name: 'not base64', answer: { errno: 0, stdout: 'state=running\n', stderr: '' }, zh: /报告格式不对：不是 base64：state=running/, en: /The report is malformed: not base64: state=running/ },
      { name: 'not key=value', answer: { errno: 0, stdout: encoded('state=running\nSegmentation fault\n'), stderr: '' }, zh: /报告格式不对：第 2 行不是“键=值”：Segmentation fault/, en: /The report is malformed: line 2 is not key=value: Segmentation fault/ },
      { name: 'no state', answer: { errno: 0, stdout: encoded('real=7313\n'), stderr: '' }, zh: /没有可识别的 state（缺失）/, en: /no state it knows \(missing\)/ },
      { name: 'an unknown state', answer: { errno: 0, stdout: encoded('state=<b>odd</b>\n'), stderr: '' }, zh: /没有可识别的 state（<b>odd<\/b>）/, en: /no state it knows \(<b>odd<\/b>\)/ },
      { name: 'figures missing', setup: () => { fs.rmSync(path.join(power, 'battery/current_now')); fs.rmSync(path.join(power, 'battery/capacity')); }, zh: /显示电量：读不到 battery\/capacity.*电流：读不到 current_now/, en: /Current: current_now cannot be read$/, figures: { '#current': /^\?$/, '#shown': /^\?$/, '#real': /^50\.00 %$/, '#status': /^放电中Discharging$/ } },
      { name: 'two lines of errors', answer: { errno: 1, stdout: '', stderr: 'warning: low memory\nsh: report.sh: Permission denied\n' }, zh: /命令失败（退出状态 1）：sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded --follow：sh: report\.sh: Permission denied/, en: /The command failed \(exit status 1\): sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded --follow: sh: report\.sh: Permission denied$/, not: /warning/ },
    ];
    battery({ raw: 5000, shown: 50, status: 'Discharging', current: -250000 });
    await startDaemon();
    for (const row of rows) {
      if (row.setup) row.setup();
      const { page, seen } = await open({ bridge: row.bridge, answer: row.answer && (() => row.answer) });
      try {
        await refreshes(page, 1);
        expect(!(await page.$eval('#problems', (e) => e.hidden)), 'nothing said');
        await expectText(page, '#problems', row.zh);
        await expectText(page, '#problems', row.en);
        if (row.not) expect(!row.not.test(await text(page, '#problems')), `${row.not} in: ${await text(page, '#problems')}`);
        // Text from the phone is text, never markup.
        expect(await page.$$eval('#problems b', (b) => b.length) === 0, 'markup from the answer');
        for (const [selector, pattern] of Object.entries(row.figures || {})) {
          await expectText(page, selector, pattern);
        }
        // Still up: it tries again at the next refresh.
        if (row.bridge !== 'silent') await refreshes(page, 2);
        await expectText(page, 'h1', /^corvelle$/);
        expectClean(seen);
      } catch (error) {
        error.message = `${row.name}: ${error.message}`;
        throw error;
      }
      await page.close();
    }
  },

  // Slow answers. No command holds the page on any app: while a slow
  // switch runs, the reports go on and the switch stays disabled; a report
  // read before a switch, and handed over after the switch's own, never
  // shows the hold as it was.
  async slow_answers() {
    await startDaemon();
    const marker = path.join(data, 'no_trickle');
    const slow = { follow: 0, hold: 0 };
    const { page, seen } = await open({
      answer: (command) => (command.includes('--hold') && slow.hold ? sleep(slow.hold).then(() => inRoot(AS_ROOT + command)) : null),
      delay: (command) => (command.includes('--hold') ? 0 : slow.follow),
    });
    await refreshes(page, 1);
    slow.hold = 8000;
    await page.click('#hold');
    await waitFor('the switch to be asked', () => seen.inFlight.hold === 1);
    const before = await page.evaluate(() => Number(document.body.dataset.refreshes));
    await refreshes(page, before + 1);
    expect(seen.inFlight.hold === 1, 'the switch answered before a report came between');
    expect(await page.$eval('#hold', (e) => e.disabled && !e.checked), 'a report made the switch usable, or turned it back, while it ran');
    await waitFor('the marker', () => fs.existsSync(marker));
    await waitForPlaced(page, '#hold-text', ['hold']);
    await waitFor('the switch to end', () => seen.inFlight.hold === 0);
    expect(await page.$eval('#hold', (e) => !e.disabled && !e.checked), 'the switch is not back, off');

    // Each report handed over four seconds late, and a switch a second
    // after one was read.
    slow.hold = 0;
    slow.follow = 4000;
    const heard = seen.heard;
    await waitFor('a report to be read', () => seen.heard > heard);
    await sleep(1000);
    await page.click('#hold');
    await waitFor('the marker to go', () => !fs.existsSync(marker));
    const until = Date.now() + 9000;
    let stale = 0;
    while (Date.now() < until) {
      if (!(await page.$eval('#hold', (e) => e.checked))) stale += 1;
      await sleep(100);
    }
    expect(stale === 0, 'a report read before the switch showed the hold as it had been');
    await waitForPlaced(page, '#hold-text', ['hold']);
    expectClean(seen);
  },

  // A report late by more than ten seconds (fourteen here) is said to be
  // so, and shown when it comes; a follower that hangs is said to be so
  // while the switch still works, and shows what it did.
  async late_and_hung() {
    await startDaemon();
    let late = 14000;
    const { page, seen } = await open({ delay: (command) => (command.includes('--hold') ? 0 : late) });
    await waitForText(page, '#problems', /No answer in 10 seconds from: sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded --follow$/);
    await waitForState(page, 'running');
    expect(await page.$eval('#problems', (e) => e.hidden), `a problem still shown: ${await text(page, '#problems')}`);
    late = 0;
    await page.close();
    const marker = path.join(data, 'no_trickle');
    // The first report, then none: the follower hangs.
    let reports = 0;
    const hung = await open({ delay: (command) => (command.includes('--hold') || reports++ === 0 ? 0 : 600000) });
    await refreshes(hung.page, 1);
    await waitForText(hung.page, '#problems', /No answer in 10 seconds from: .*--follow$/);
    await hung.page.click('#hold');
    await waitFor('the marker', () => fs.existsSync(marker));
    await waitForPlaced(hung.page, '#hold-text', ['hold']);
    await waitForState(hung.page, 'running');
    expect(await hung.page.$eval('#hold', (e) => !e.disabled && !e.checked), 'the switch is not back, off');
    expectClean(seen);
    expectClean(hung.seen);
  },

  // The root shells the page costs each app. One command follows the
  // battery for the page's visit, and another is started only once it has
  // ended: on APatch, which never closes a shell, what stays open is that
  // one and one a switch. A follower that ends is followed by the next.
  async root_shells() {
    await startDaemon();
    const { page, seen } = await open({ cut: (command) => (command.includes('--hold') ? Infinity : 3) });
    await refreshes(page, 5);
    const follows = () => seen.commands.filter((command) => command.endsWith('--follow')).length;
    expect(follows() === 2 && seen.shells.opened === 2, `${seen.shells.opened} root shells, ${follows()} followers, for five reports`);
    expect(seen.shells.open === (host.closes ? 1 : 2), `${seen.shells.open} root shells open for five reports`);
    await page.click('#hold');
    await waitFor('the switch to end', () => seen.inFlight.hold === 0 && seen.commands.length > follows());
    expect(seen.shells.opened === follows() + 1, `${seen.shells.opened} root shells after a switch, ${follows()} followers`);
    expect(seen.shells.open === (host.closes ? seen.inFlight.follow : seen.shells.opened), `${seen.shells.open} root shells open after a switch`);
    expectClean(seen);
  },

  // What the phone's files hold reaches the page byte for byte on every
  // delivery, KernelSU's and APatch's percent-decoded javascript: URL
  // included: %22, %41, 100%, quotes, backslashes and Chinese, in the log
  // and in the status.
  async texts_intact() {
    const odd = '%22 %41 100% "quoted" \'single\' back\\slash %5C %0A 中文';
    battery({ status: 'Char%22ging' });
    await startDaemon();
    fs.appendFileSync(path.join(data, 'corvelle.log'), `${odd}\n`);
    const { page, seen } = await open();
    await refreshes(page, 1);
    await expectText(page, '#status', /^Char%22ging$/);
    const log = await text(page, '#log');
    expect(log.split('\n').includes(odd), `the log line changed: ${log}`);
    expectClean(seen);
  },

  // A page nobody sees runs nothing: the follower it had ends before its
  // next report, and none follows it until the page is shown again, which
  // starts one at once, even while a switch pressed meanwhile waits for
  // its answer; WebUI X, told by config.json, closes no shell of the
  // page's when the app goes to the background, so nothing fails.
  async hidden_page() {
    await startDaemon();
    // The switch's answer, held back until the case lets it go.
    let answerSwitch;
    const switchAnswered = new Promise((resolve) => { answerSwitch = resolve; });
    const { page, seen, background } = await open({
      answer: (command) => (command.includes('--hold') ? switchAnswered.then(() => inRoot(AS_ROOT + command)) : null),
    });
    await refreshes(page, 1);
    const hide = async (hidden) => {
      await page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { get: () => h, configurable: true });
        Object.defineProperty(document, 'visibilityState', { get: () => (h ? 'hidden' : 'visible'), configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      background(hidden);
    };
    // Hidden, its follower ends before its next report.
    const heard = seen.heard;
    await hide(true);
    await waitFor('the follower to end', () => seen.inFlight.follow === 0);
    expect(seen.heard - heard <= 1, `${seen.heard - heard} reports after the page was hidden`);
    expect(seen.commands.includes(AS_ROOT + UNFOLLOW), 'no --unfollow when the page was hidden');
    const asked = seen.commands.length;
    await sleep(12000);
    expect(seen.commands.length === asked, `${seen.commands.length - asked} commands while the page was hidden`);
    // Pressed while hidden, and shown while the switch still waits for its
    // answer: a follower at once.
    await page.click('#hold');
    await waitFor('the switch to be asked', () => seen.inFlight.hold === 1);
    await hide(false);
    await waitFor('a follower while the switch waits', () => seen.inFlight.follow === 1 && seen.inFlight.hold === 1);
    expect(seen.commands.length === asked + 2, `${seen.commands.length - asked - 1} followers once shown again`);
    expect(await page.$eval('#problems', (e) => e.hidden), `a problem shown: ${await text(page, '#problems')}`);
    expect(seen.shells.opened === seen.commands.length, `${seen.shells.opened} root shells for ${seen.commands.length} commands`);
    answerSwitch();
    await waitFor('the switch to end', () => seen.inFlight.hold === 0);
    await waitForPlaced(page, '#hold-text', ['hold']);
    const switched = await page.evaluate(() => Number(document.body.dataset.refreshes));
    await refreshes(page, switched + 3);
    expectClean(seen);
  },

  // A follower ends with its visit. Closed, its page's follower ends
  // before its next report; after twenty quick re-opens, each page's
  // follower giving way to the next, one runs, and a switch answers; and
  // it answers still while commands that never end hold every thread of
  // the app's pool.
  async visits() {
    await startDaemon();
    const first = await open();
    await refreshes(first.page, 1);
    let heard = first.seen.heard;
    await first.page.close();
    await waitFor("a closed page's follower to end", () => first.seen.inFlight.follow === 0);
    expect(first.seen.heard - heard <= 1, `${first.seen.heard - heard} reports after the page was closed`);
    const pages = [];
    for (let i = 0; i < 20; i++) {
      const visit = await open();
      await refreshes(visit.page, 1);
      pages.push({ ...visit, heard: visit.seen.heard });
      await visit.page.close();
    }
    const last = await open();
    await refreshes(last.page, 1);
    await last.page.click('#hold');
    await waitFor('the marker', () => fs.existsSync(path.join(data, 'no_trickle')));
    await waitForPlaced(last.page, '#hold-text', ['hold']);
    await waitFor("the old pages' followers to end", () => pages.every((p) => p.seen.inFlight.follow === 0));
    const late = pages.map((p) => p.seen.heard - p.heard).filter((n) => n > 1);
    expect(late.length === 0, `old pages' followers went on for ${late.join(', ')} reports`);
    expect(last.seen.inFlight.follow === 1, `${last.seen.inFlight.follow} followers for the page open`);
    // Followers that never end hold every thread of the app's pool: the
    // switch's exit never comes, and it still answers, from its report.
    for (let i = 0; i < POOL_THREADS; i++) {
      const hung = await open({ answer: (command) => (command.endsWith('--follow') ? new Promise(() => {}) : null) });
      await waitFor('a follower that never ends', () => hung.seen.inFlight.follow === 1);
    }
    const marker = path.join(data, 'no_trickle');
    await last.page.bringToFront();
    await last.page.click('#hold');
    await waitFor('the marker to go', () => !fs.existsSync(marker));
    await waitForPlaced(last.page, '#hold-text', ['hold']);
    await last.page.waitForFunction(() => !document.querySelector('#hold').disabled);
    expect(await last.page.$eval('#hold', (e) => e.checked), 'the switch does not show the hold on');
    await refreshes(last.page, Number(await last.page.evaluate(() => document.body.dataset.refreshes)) + 1);
    expectClean(last.seen);
    pages.forEach((p) => expectClean(p.seen));
  },

  // The README's picture: a charge reaching full under the hold.
  async screenshot() {
    const steps = [
      [9861, 99, 'Charging', -820000], [9904, 99, 'Charging', -610000], [9933, 99, 'Charging', -420000],
      [9957, 99, 'Charging', -260000], [9982, 99, 'Charging', -120000], [10000, 99, 'Charging', -30000],
      [10000, 100, 'Full', 0], [10000, 100, 'Full', 0],
    ];
    const [raw, shown, status, current] = steps[0];
    battery({ raw, shown, percent: shown, status, current });
    await startDaemon();
    const { page, seen } = await open();
    for (let i = 1; i <= steps.length; i++) {
      await refreshes(page, i);
      if (i < steps.length) {
        const [r, s, st, c] = steps[i];
        battery({ raw: r, shown: s, status: st, current: c });
      }
    }
    await page.screenshot({ path: shot, fullPage: true });
    expectClean(seen);
  },
};

(async () => {
  const run = cases[testCase];
  if (!run) fail(`no case ${testCase}`);
  if (testCase === 'screenshot' && !shot) fail('screenshot needs the PNG file to write');
  const profile = await launch();
  try {
    await run();
  } finally {
    shells.forEach((shell) => shell.end());
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
  }
  console.log(`ok: ${testCase}`);
  // Lines still held back for a page gone are not waited for.
  process.exit(0);
})().catch((error) => {
  console.error(`FAIL: ${error.message}`);
  process.exit(1);
});
