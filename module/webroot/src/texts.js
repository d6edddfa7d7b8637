// The page's own words, each [zh, en]: what it says of the bridge, of its
// commands and of a report it cannot read, which no report can say for
// it. Every other sentence on the page is the module's, from the report.

// The page's headings and labels, by the name index.html gives each
// (data-text), set as the page loads.
export const HEADINGS = {
  stateHeading: ['运行状态', 'State'],
  reading: ['读取中…', 'Reading…'],
  battery: ['电量', 'Battery'],
  real: ['实际电量', 'Real level'],
  shown: ['显示电量', 'Level shown'],
  status: ['电池状态', 'Status'],
  current: ['电流', 'Current'],
  hold: ['满电保持', 'Full-charge hold'],
  chart: ['本次查看期间的电量', 'Levels during this visit'],
  log: ['日志最后几行', 'Last lines of the log'],
};

const cut = (line) => (line.length > 60 ? `${line.slice(0, 60)}…` : line);

export const TEXTS = {
  noBridge: [
    '找不到 root 管理器的 JavaScript 接口（ksu.spawn）：请在 KernelSU、APatch 或 WebUI 应用中打开本页。',
    "The root manager's JavaScript bridge (ksu.spawn) is missing: open this page in KernelSU, APatch or a WebUI app.",
  ],
  cannotRun: (command, error) => [`无法运行命令 ${command}：${error}`, `Cannot run ${command}: ${error}`],
  rootRefused: [
    'root 管理器拒绝了 root 权限：请在管理器中允许本模块的页面使用 root。',
    "The root manager refused root: allow root for this module's page in the manager.",
  ],
  // A follower given up at its deadline, or ended at report.sh's own
  // (overdue, status 124).
  ended: (seconds, command) => [
    `命令 ${seconds} 秒内没有回应，已结束：${command}`,
    `No answer in ${seconds} seconds, so it was ended: ${command}`,
  ],
  overdue: (command) => [`报告没有按时读完，已结束：${command}`, `The report was not read in its time and was ended: ${command}`],
  retryNow: ['立即重试', 'Try again now'],
  // A switch that gave no answer in its time.
  switchSilent: (seconds) => [
    `开关 ${seconds} 秒内没有回应：不知道满电保持是否已切换`,
    `The switch had no answer in ${seconds} seconds: whether the hold changed is not known`,
  ],
  // A command that ran and failed, with the last line it wrote as an error.
  failed: (command, status, said) => [
    `命令失败（退出状态 ${status}）：${command}${said ? `：${said}` : ''}`,
    `The command failed (exit status ${status}): ${command}${said ? `: ${said}` : ''}`,
  ],
  notBase64: (shown) => [`报告格式不对：不是 base64：${shown}`, `The report is malformed: not base64: ${shown}`],
  notKeyValue: (n, line) => [
    `报告格式不对：第 ${n} 行不是“键=值”：${cut(line)}`,
    `The report is malformed: line ${n} is not key=value: ${cut(line)}`,
  ],
  noState: (state) => [
    `报告格式不对：没有可识别的 state（${state === undefined ? '缺失' : state}）`,
    `The report is malformed: no state it knows (${state === undefined ? 'missing' : state})`,
  ],
  reportError: (error) => [`报告出错：${error}`, `The report met an error: ${error}`],
  updated: (time) => [`更新于 ${time}`, `updated ${time}`],
  logEmpty: ['（日志为空）', '(the log is empty)'],
  switching: ['正在切换…', 'Switching…'],
  realSeries: '实际 real %',
  shownSeries: '显示 shown %',
};
