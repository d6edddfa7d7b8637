// What the WebUI page costs each app over an hour of each way of looking,
// on a fake clock (tests/webui/day.mjs: the page's own follower.js against
// a model of each app and of the module's commands), as the Markdown
// table of docs/webui.md: root shells opened and left open, reports no
// page saw, and the switch's answer after twenty quick re-opens on a
// 4-core phone (three pool threads). "before" is the last release's page
// and module; the others run with reports that take 0.3 s and 3 s.
// tools/webui-hours runs it.
import { simulate, SCENARIOS, REOPENS } from './day.mjs';

const apps = [['kernelsu', 'KernelSU'], ['apatch', 'APatch'], ['webuix', 'WebUI X'],
  ['webuix-v399', 'WebUI X v399–v423 without our config.json'], ['ksuwebui', 'KsuWebUI']];
// Each way of looking as the last release had it, and as now with reports
// that take 0.3 s and 3 s to read.
const rows = [];
for (const [name, events] of Object.entries(SCENARIOS)) {
  for (const [before, reportMs, label] of [[true, 300, ', before'], [false, 300, ', 0.3-s reports'], [false, 3000, ', 3-s reports']]) {
    const cells = [];
    for (const [app] of apps) {
      const c = await simulate({ app, events: events(1), before, reportMs });
      cells.push(`${c.opened} / ${c.open} / ${c.unread}`);
    }
    rows.push(`| ${name}${label} | ${cells.join(' | ')} |`);
  }
}
const answers = [];
for (const before of [true, false]) {
  const cells = [];
  for (const [app] of apps) {
    const c = await simulate({ app, threads: 3, events: REOPENS, before, until: 1200 });
    cells.push(`${c.switches[0].answer.toFixed(1)} s`);
  }
  answers.push(`| the switch's answer after 20 re-opens${before ? ', before' : ''} | ${cells.join(' | ')} |`);
}
console.log(`| an hour of | ${apps.map(([, title]) => title).join(' | ')} |`);
console.log(`|---|${apps.map(() => '---').join('|')}|`);
console.log(rows.join('\n'));
console.log(answers.join('\n'));
