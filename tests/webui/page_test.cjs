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

const [root, chromium, testCase, shot] = process.argv.slice(2);
const moduleDir = path.join(root, 'data/adb/modules/corvelle');
const webroot = path.join(moduleDir, 'webroot');
const power = path.join(root, 'sys/class/power_supply');
const data = path.join(root, 'data/adb/corvelle');
// The four hosts, as their sources show them: whether exec blocks the
// page's JavaScript, how the answer comes back, and whether the app
// rewrites the page (WebUI X: an inline module script and a style with its
// inset variables before </head>, a same-origin require.js before </body>,
// a policy header and a day-long cache on static files, always edge to
// edge).
const HOSTS = {
  kernelsu: { blocking: true, delivery: 'url', rewrite: false },
  apatch: { blocking: true, delivery: 'url', rewrite: false },
  webuix: { blocking: false, delivery: 'evaluate', rewrite: true },
  ksuwebui: { blocking: true, delivery: 'evaluate', rewrite: false },
};
const hostName = process.env.CORVELLE_WEBUI_HOST || 'kernelsu';
const host = HOSTS[hostName] || fail(`no host ${hostName}`);
const darkMode = process.env.CORVELLE_WEBUI_DARK === '1';
const ORIGIN = 'https://mui.kernelsu.org/';
// What WebUI X writes into the page, and the insets it sets.
const WEBUIX_HEAD = '<script type="module">window.webuix = { ready: true };</script>'
  + '<style>:root { --window-inset-top: 32px; --window-inset-bottom: 24px; --window-inset-left: 0px; --window-inset-right: 0px; }</style>';
const WEBUIX_BODY = '<script src="/require.js"></script>';
const COMMANDS = new Set([
  'sh /data/adb/modules/corvelle/report.sh --encoded',
  'sh /data/adb/modules/corvelle/hold.sh on',
  'sh /data/adb/modules/corvelle/hold.sh off',
]);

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

// A command in the fixture root, as libsu runs it for the apps' exec: a new
// root /system/bin/sh of the phone's userland, through the fixture
// library's in_root; the command written to its input, then an end marker
// with the status on its output and one on its errors; the output split
// into lines (a \r ends one too) and joined with \n, the last newline lost;
// a shell that ends before its marker (exit N in the command) is errno 1.
const FIXTURE = path.join(__dirname, '..', 'lib', 'fixture.sh');
let markers = 0;
function inRoot(command) {
  const marker = `__corvelle_end_${process.pid}_${markers++}__`;
  const child = spawn('bash', ['-c', '. "$0" && in_root "$1" "$phone_sh"', FIXTURE, root],
    { stdio: ['pipe', 'pipe', 'pipe'] });
  let stdout = '';
  let stderr = '';
  child.stdout.on('data', (chunk) => { stdout += chunk; });
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  child.stdin.end(`${command}\necho ${marker} $?\necho ${marker} >&2\n`);
  const lines = (text) => text.split(/\r\n|\r|\n/);
  return new Promise((resolve, reject) => {
    child.on('error', reject);
    child.on('close', () => {
      const out = lines(stdout);
      const err = lines(stderr);
      const end = out.findIndex((line) => line.startsWith(`${marker} `));
      const errEnd = err.indexOf(marker);
      if (end < 0) {
        resolve({ errno: 1, stdout: out.filter((l, i) => l !== '' || i < out.length - 1).join('\n'), stderr: err.join('\n').replace(/\n$/, '') });
        return;
      }
      resolve({
        errno: Number(out[end].slice(marker.length + 1)),
        stdout: out.slice(0, end).join('\n'),
        stderr: err.slice(0, errEnd < 0 ? err.length : errEnd).join('\n'),
      });
    });
  });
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
  while (!test()) {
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
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile });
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

// open({ bridge, answer, dark }): the page, served and bridged as the host
// does, with the bridge in place ('ksu', 'none', 'throws' or 'silent');
// answer(command) may return a bad answer to give instead of running the
// command.
const MIME = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8' };
async function open({ bridge = 'ksu', answer = null, dark = darkMode } = {}) {
  const page = await browser.newPage();
  page.setDefaultTimeout(PATIENCE);
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2 });
  if (dark) await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
  // inFlight: the reports and the hold's switches still waiting for their
  // answers; most: the most of each at once.
  const seen = { commands: [], requests: [], errors: [], inFlight: { report: 0, hold: 0 }, most: { report: 0, hold: 0 } };
  page.on('pageerror', (error) => seen.errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') seen.errors.push(message.text());
  });
  // The apps serve the module's webroot/ at their origin; WebUI X rewrites
  // the page and adds its headers.
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = request.url();
    seen.requests.push(url);
    if (!url.startsWith(ORIGIN)) {
      request.abort();
      return;
    }
    const name = new URL(url).pathname.replace(/^\/+/, '') || 'index.html';
    const headers = host.rewrite
      ? { 'Cache-Control': 'max-age=86400', 'Content-Security-Policy': "default-src 'self' 'unsafe-inline' data: blob:" } : {};
    if (host.rewrite && name === 'require.js') {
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
      body = body.toString('utf8').replace('</head>', `${WEBUIX_HEAD}</head>`).replace('</body>', `${WEBUIX_BODY}</body>`);
    }
    request.respond({ status: 200, headers, contentType: MIME[path.extname(name)] || 'application/octet-stream', body });
  });
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', (event) => {
      console.error(`blocked by the page's policy: ${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  if (bridge !== 'none') {
    const run = async (command) => {
      seen.commands.push(command);
      const kind = command.includes('hold.sh') ? 'hold' : 'report';
      seen.inFlight[kind] += 1;
      seen.most[kind] = Math.max(seen.most[kind], seen.inFlight[kind]);
      try {
        return await ((answer && answer(command)) || inRoot(command));
      } finally {
        seen.inFlight[kind] -= 1;
      }
    };
    // The answer, as the host hands it to the page's callback.
    const quoted = (text) => JSON.stringify(String(text)).slice(1, -1);
    const deliver = async (a, callback) => {
      const script = `(function(){ try { ${callback}(${a.errno}, "${quoted(a.stdout)}", "${quoted(a.stderr)}"); } catch (e) { console.error(e); } })();`;
      try {
        await page.evaluate(host.delivery === 'url' ? percentDecoded(script) : script);
      } catch (error) {
        seen.errors.push(`the callback never ran: ${error.message}`);
      }
    };
    // A blocking exec: the page's prompt() stays open while the command runs.
    page.on('dialog', async (dialog) => {
      const [command, callback] = JSON.parse(dialog.message().replace(/^corvelle-exec:/, ''));
      const a = await run(command);
      await dialog.accept('');
      await deliver(a, callback);
    });
    // Answers that come back later, in the order the commands end.
    await page.exposeFunction('corvelleTestLater', async (command, callback) => deliver(await run(command), callback));
    await page.evaluateOnNewDocument((mode, blocking) => {
      window.ksu = {
        exec(command, options, callback) {
          if (mode === 'throws') throw new Error('the bridge is gone');
          if (mode === 'silent') return; // never calls back
          if (blocking) {
            window.prompt(`corvelle-exec:${JSON.stringify([command, callback])}`);
          } else {
            window.corvelleTestLater(command, callback);
          }
        },
        toast() {},
        fullScreen() {},
      };
    }, bridge, host.blocking);
  }
  await page.goto(`${ORIGIN}index.html`);
  return { page, seen };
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
    fail(`${selector} never matched ${pattern}: ${await text(page, selector)}`);
  }
}
async function expectText(page, selector, pattern) {
  const shown = await text(page, selector);
  expect(pattern.test(shown), `${selector} is "${shown}", not ${pattern}`);
}
// Each page ran only the module's commands, loaded only its own files and raised nothing.
function expectClean(seen) {
  const foreign = seen.commands.filter((command) => !COMMANDS.has(command));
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
  // status; then the next refreshes' figures (hundredths padded, a status
  // holding "=", the current charging, at zero, discharging, not charging).
  async running_figures() {
    battery({ raw: 7313, shown: 73, percent: 73, status: 'Charging', current: 120000 });
    const pid = await startDaemon();
    const { page, seen } = await open();
    await refreshes(page, 1);
    // No text under the system bars: where the app draws the page under
    // them (WebUI X, with its inset variables), the page keeps clear.
    const top = await page.evaluate(() => getComputedStyle(document.body).paddingTop);
    expect(top === (host.rewrite ? '32px' : '0px'), `the page's top padding is ${top}`);
    const header = await page.$eval('header', (e) => e.getBoundingClientRect().top);
    expect(header >= (host.rewrite ? 32 : 0), `the header starts at ${header} px`);
    await expectText(page, '#state', new RegExp(`^运行中 · PID ${pid} · 自 \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d 起 · 跟随 bms/capacity_raw`));
    await expectText(page, '#state', new RegExp(`running · pid ${pid} · since [-\\d :]+ · on bms/capacity_raw \\(capacity_raw 7313 reads as hundredths of the gauge's 73 % \\(battery/capacity; real_capacity 73 %\\)\\)$`));
    await expectText(page, '#state', /跟随 bms\/capacity_raw（capacity_raw 为 7313，是电量计 73 %（battery\/capacity，real_capacity 73 %）的百分之一单位）/);
    await expectText(page, '#real', /^73\.13 %$/);
    await expectText(page, '#shown', /^73 %$/);
    await expectText(page, '#status', /^Charging$/);
    // Charging, as the status says, whatever the sign: drivers differ.
    await expectText(page, '#current', /^120 mA充电charging120000 µA$/);
    await expectText(page, '#current .flow [lang="zh"]', /^充电$/);
    await expectText(page, '#current .flow [lang="en"]', /^charging$/);
    await expectText(page, '#current .raw', /^120000 µA$/);
    await expectText(page, '#real-file', /bms\/capacity_raw：7313.*bms\/capacity_raw: 7313$/);
    await expectText(page, '#log', /started on \/sys\/class\/power_supply\/bms\/capacity_raw/);
    expect(await page.$eval('#hold', (e) => e.checked && !e.disabled), 'the hold is not shown on');
    expect(await page.$eval('#problems', (e) => e.hidden), `a problem shown: ${await text(page, '#problems')}`);
    // The next refreshes show the next figures, each in its place: the
    // hundredths padded, a status holding "=" whole, the current charging.
    const steps = [
      { raw: 7305, shown: 74, status: 'Charging', current: -250000, real: '73.05 %', current_text: '250 mA充电charging-250000 µA' },
      { raw: 7305, shown: 74, status: 'Char=ging', current: -250000, real: '73.05 %', current_text: '250 mA-250000 µA' },
      { raw: 7310, shown: 75, status: 'Full', current: 0, real: '73.10 %', current_text: '0 mA0 µA' },
      { raw: 7300, shown: 76, status: 'Discharging', current: 1500, real: '73.00 %', current_text: '1.5 mA放电discharging1500 µA' },
      { raw: 7300, shown: 76, status: 'Not charging', current: -1500, real: '73.00 %', current_text: '1.5 mA未充电not charging-1500 µA' },
    ];
    for (const [i, step] of steps.entries()) {
      battery(step);
      await refreshes(page, i + 2);
      const shownNow = await page.evaluate(() => ({
        real: document.querySelector('#real').textContent,
        shown: document.querySelector('#shown').textContent,
        status: document.querySelector('#status').textContent,
        current: document.querySelector('#current').textContent,
        file: document.querySelector('#real-file').textContent,
      }));
      const want = {
        real: step.real, shown: `${step.shown} %`, status: step.status, current: step.current_text,
        file: `实际电量来自 bms/capacity_raw：${step.raw}real level from bms/capacity_raw: ${step.raw}`,
      };
      expect(JSON.stringify(shownNow) === JSON.stringify(want),
        `refresh ${i + 2} shows ${JSON.stringify(shownNow)}, not ${JSON.stringify(want)}`);
    }
    expectClean(seen);
  },

  // The log's last lines, in order, and the switch when the report has no
  // hold it can read.
  async log_and_hold() {
    await startDaemon();
    const lines = Array.from({ length: 10 }, (_, i) => `line ${i + 1} a=b \\c`);
    fs.appendFileSync(path.join(data, 'corvelle.log'), `${lines.join('\n')}\n`);
    let hold = 'keep';
    const { page, seen } = await open({
      answer: (command) => (command.endsWith('report.sh --encoded') && hold !== 'keep'
        ? inRoot(command).then((a) => ({
          ...a, stdout: encoded(Buffer.from(a.stdout, 'base64').toString('utf8').replace(/^hold=.*\n/m, hold)),
        })) : null),
    });
    await refreshes(page, 1);
    const log = await text(page, '#log');
    expect(log === lines.slice(-6).join('\n'), `the log shows:\n${log}\nnot the last six lines in order`);
    expect(await page.$eval('#hold', (e) => e.checked && !e.disabled), 'the hold is not shown on');
    for (const [n, answer] of [[2, ''], [3, 'hold=?\n']]) {
      hold = answer;
      await refreshes(page, n);
      expect(await page.$eval('#hold', (e) => e.disabled && !e.checked), `with ${JSON.stringify(answer)} the switch is not disabled`);
      await expectText(page, '#hold-text', /^读不到满电保持的状态，开关暂不可用。The hold's state could not be read, so the switch is disabled\.$/);
    }
    hold = 'keep';
    await refreshes(page, 4);
    expect(await page.$eval('#hold', (e) => e.checked && !e.disabled), 'the hold is not shown on again');
    expectClean(seen);
  },

  // The not-started, running, stopped and no-source states, as the page
  // words them, with what became of the level once it stopped.
  async states() {
    const { page, seen } = await open();
    await waitForText(page, '#state', /^未启动：安装后尚未启动.*not started: not started since it was installed/);
    await startDaemon();
    await waitForText(page, '#state', /^运行中 · PID/);
    await stopDaemon(10);
    await waitForText(page, '#state', /stopped: exit status 10/);
    await expectText(page, '#state', /^已停止：退出状态 10（无法读取 battery\/status）。手机显示电量计自己的电量（停止时为 50 %），由模块保持同步，直到下次开机。/);
    await expectText(page, '#state', /stopped: exit status 10 \(cannot read battery\/status\)\. The phone shows the gauge's own level \(50 % when corvelle stopped\), kept in step by the module until the next boot\.$/);
    expect(await page.$eval('#state-card', (e) => e.classList.contains('stopped')), 'not marked as stopped');
    await expectText(page, '#log', /corvelle stopped with exit status 10; battery\/capacity: kept, 50 \(bms\/real_capacity\)$/m);
    // The next boot finds no real-capacity file.
    fs.rmSync(path.join(power, 'bms/capacity_raw'));
    fs.rmSync(path.join(power, 'bms/real_capacity'));
    await boot();
    await waitForText(page, '#state', /not started: neither/);
    await expectText(page, '#state', /^未启动：本机没有 bms\/capacity_raw 或 bms\/real_capacity.*not started: neither bms\/capacity_raw nor bms\/real_capacity exists$/);
    await expectText(page, '#real-file', /^本机没有 .*neither bms\/capacity_raw nor bms\/real_capacity exists$/);
    expectClean(seen);
  },

  // The switch creates and removes the marker, with the module list's
  // note; a switch that fails says so and shows the hold as it is.
  async switch() {
    await startDaemon();
    const marker = path.join(data, 'no_trickle');
    const prop = () => fs.readFileSync(path.join(moduleDir, 'module.prop'), 'utf8');
    let failing = false;
    const { page, seen } = await open({
      answer: (command) => (failing && command.includes('hold.sh')
        ? { errno: 1, stdout: '', stderr: 'rm: /data/adb/corvelle/no_trickle: Read-only file system\n' } : null),
    });
    await refreshes(page, 1);
    await page.click('#hold');
    await waitFor('the marker', () => fs.existsSync(marker));
    await waitForText(page, '#hold-text', /^关闭：.*off: 100 as soon as the battery reads full\.$/);
    expect(!(await page.$eval('#hold', (e) => e.checked)), 'the switch still shows the hold on');
    expect(prop().includes('【满电保持已关闭 / full-charge hold off】'), 'the module list was not told');
    await page.click('#hold');
    await waitFor('the marker to go', () => !fs.existsSync(marker));
    await waitForText(page, '#hold-text', /^开启：/);
    expect(await page.$eval('#hold', (e) => e.checked), 'the switch does not show the hold on');
    expect(!prop().includes('满电保持已关闭'), "the module list kept the hold's note");
    expect(seen.commands.includes('sh /data/adb/modules/corvelle/hold.sh off')
      && seen.commands.includes('sh /data/adb/modules/corvelle/hold.sh on'), 'the switch ran no hold.sh');
    // A switch that fails says so, and shows the hold as it really is.
    failing = true;
    await page.click('#hold');
    await waitForText(page, '#problems', /命令失败（errno 1）：sh \/data\/adb\/modules\/corvelle\/hold\.sh off：rm: .*Read-only file system.*The command failed \(errno 1\)/);
    expect(await page.$eval('#hold', (e) => e.checked), 'a failed switch shows the hold off');
    expect(!fs.existsSync(marker), 'a marker from a failed switch');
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
    expectClean(seen);
  },

  // Levels close together give the y-axis labels with two decimals: none
  // of them is cut at the chart's left edge.
  async axis_labels() {
    battery({ raw: 7313, shown: 73, percent: 73, status: 'Charging', current: -900000 });
    await startDaemon();
    const { page, seen } = await open();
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
    expectClean(seen);
  },

  // Each bad answer the page can get, said in both languages, as text, and
  // tried again at the next refresh: no bridge, a bridge that throws or
  // never answers, a failed command, a report it cannot read, figures the
  // phone cannot read (shown as "?").
  async bad_answers() {
    const rows = [
      { name: 'no bridge', bridge: 'none', zh: /找不到 root 管理器的 JavaScript 接口（ksu）/, en: /bridge \(ksu\) is missing/ },
      { name: 'the bridge throws', bridge: 'throws', zh: /无法运行命令 sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded：Error: the bridge is gone/, en: /Cannot run sh .*report\.sh --encoded: Error: the bridge is gone/ },
      // Said once, in its own words: the whole of what the page says.
      { name: 'no answer', bridge: 'silent', zh: /^命令 10 秒内没有回应：sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded/, en: /No answer in 10 seconds from: sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded$/, not: /无法运行|Cannot run/ },
      { name: 'non-zero errno', answer: { errno: 13, stdout: '', stderr: 'sh: report.sh: Permission denied\n' }, zh: /命令失败（errno 13）：.*Permission denied/, en: /The command failed \(errno 13\): sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded: sh: report\.sh: Permission denied/ },
      { name: 'not base64', answer: { errno: 0, stdout: 'state=running\n', stderr: '' }, zh: /报告格式不对：不是 base64：state=running/, en: /The report is malformed: not base64: state=running/ },
      { name: 'not key=value', answer: { errno: 0, stdout: encoded('state=running\nSegmentation fault\n'), stderr: '' }, zh: /报告格式不对：第 2 行不是“键=值”：Segmentation fault/, en: /The report is malformed: line 2 is not key=value: Segmentation fault/ },
      { name: 'no state', answer: { errno: 0, stdout: encoded('real=7313\n'), stderr: '' }, zh: /没有可识别的 state（缺失）/, en: /no state it knows \(missing\)/ },
      { name: 'an unknown state', answer: { errno: 0, stdout: encoded('state=<b>odd</b>\n'), stderr: '' }, zh: /没有可识别的 state（<b>odd<\/b>）/, en: /no state it knows \(<b>odd<\/b>\)/ },
      { name: 'figures missing', setup: () => { fs.rmSync(path.join(power, 'battery/current_now')); fs.rmSync(path.join(power, 'battery/capacity')); }, zh: /读不到显示电量（battery\/capacity）.*读不到电流（battery\/current_now）/, en: /Cannot read the current \(battery\/current_now\)$/, figures: { '#current': /^\?$/, '#shown': /^\?$/, '#real': /^50\.00 %$/, '#status': /^Discharging$/ } },
      { name: 'two lines of errors', answer: { errno: 1, stdout: '', stderr: 'warning: low memory\nsh: report.sh: Permission denied\n' }, zh: /命令失败（errno 1）：sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded：sh: report\.sh: Permission denied/, en: /The command failed \(errno 1\): sh \/data\/adb\/modules\/corvelle\/report\.sh --encoded: sh: report\.sh: Permission denied$/, not: /warning/ },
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

  // A bridge slow to answer. While a slow hold.sh runs, the refreshes in
  // between keep the switch disabled; and a refresh never starts while
  // another waits for its answer, not even the one the switch asks for; a
  // report asked for before the switch never shows. (Where exec blocks the
  // page, nothing comes between: the page waits, and then goes on.)
  async slow_answers() {
    await startDaemon();
    const marker = path.join(data, 'no_trickle');
    const slow = { report: 0, hold: 0 };
    const { page, seen } = await open({
      answer: (command) => {
        const ms = command.includes('hold.sh') ? slow.hold : slow.report;
        return ms ? sleep(ms).then(() => inRoot(command)) : null;
      },
    });
    await refreshes(page, 1);
    slow.hold = 8000;
    // Where exec blocks the page, the click itself returns only once
    // hold.sh has answered.
    const clicked = page.click('#hold');
    await waitFor('hold.sh to be asked', () => seen.inFlight.hold === 1);
    if (!host.blocking) {
      const before = await page.evaluate(() => Number(document.body.dataset.refreshes));
      await refreshes(page, before + 1);
      expect(seen.inFlight.hold === 1, 'hold.sh answered before a refresh came between');
      expect(await page.$eval('#hold', (e) => e.disabled), 'a refresh made the switch usable while hold.sh ran');
    }
    await clicked;
    await waitFor('the marker', () => fs.existsSync(marker));
    await waitForText(page, '#hold-text', /^关闭：/);
    expect(await page.$eval('#hold', (e) => !e.disabled && !e.checked), 'the switch is not back, off');

    // Reports that take four seconds, and a switch while one waits.
    slow.hold = 0;
    slow.report = 4000;
    seen.most.report = 0;
    await waitFor('a report to be waiting', () => seen.inFlight.report === 1);
    await page.click('#hold');
    // The report asked before the click answers after it, of the hold as
    // it was: the switch never shows that.
    const until = Date.now() + 6000;
    let stale = 0;
    while (!host.blocking && Date.now() < until) {
      if (!(await page.$eval('#hold', (e) => e.checked))) stale += 1;
      await sleep(100);
    }
    expect(stale === 0, 'a report asked before the switch showed the hold as it had been');
    await waitFor('the marker to go', () => !fs.existsSync(marker));
    const now = await page.evaluate(() => Number(document.body.dataset.refreshes));
    await refreshes(page, now + 3);
    expect(seen.most.report === 1, `${seen.most.report} reports were waiting at once`);
    await waitForText(page, '#hold-text', /^开启：/);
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

  // A page nobody sees asks for no report, so costs no root shell: none
  // while it is hidden, and the refreshes come back at once when it is
  // shown again.
  async hidden_page() {
    await startDaemon();
    const { page, seen } = await open();
    await refreshes(page, 1);
    const hide = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { get: () => h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { get: () => (h ? 'hidden' : 'visible'), configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await hide(true);
    await waitFor('no report to be waiting', () => seen.inFlight.report === 0);
    const asked = seen.commands.length;
    await sleep(12000);
    expect(seen.commands.length === asked, `${seen.commands.length - asked} reports while the page was hidden`);
    const shown = await page.evaluate(() => Number(document.body.dataset.refreshes));
    await hide(false);
    await refreshes(page, shown + 2);
    expectClean(seen);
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
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
  }
  console.log(`ok: ${testCase}`);
})().catch((error) => {
  console.error(`FAIL: ${error.message}`);
  process.exit(1);
});
