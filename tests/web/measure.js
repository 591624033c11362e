// Figures of the browser build in headless chromium, printed, and pictures:
//   node measure.js SITE [SHOTS_DIR]
// the frames shown and the CPU time chromium used over a minute of level
// 30's replay; with SHOTS_DIR, PNG screenshots of the title, a level and the
// boss fight.
'use strict';
const fs = require('fs');
const path = require('path');
const { serve, launch, openGame, exitStatus } = require('./lib');

const site = path.resolve(process.argv[2] || '');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
const CLOCK_TICKS = 100;  // the kernel's unit of process times

// CPU seconds used so far by the process `pid` and all below it.
function treeCpu(pid) {
  const children = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name))
      continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent))
        children.set(parent, []);
      children.get(parent).push({ pid: Number(name), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch (e) {
      // gone meanwhile
    }
  }
  let total = 0;
  const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
  const own = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  total += Number(own[11]) + Number(own[12]);
  const walk = (p) => {
    for (const c of children.get(p) || []) {
      total += c.ticks;
      walk(c.pid);
    }
  };
  walk(pid);
  return total / CLOCK_TICKS;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function minuteOfReplay(browser, server) {
  const page = await openGame(browser, server, '?play=level30&args=-x2');
  await page.waitForFunction(() => (Module.grumokFrames | 0) > 0, { timeout: 60000, polling: 50 });
  const pid = browser.process().pid;
  const cpu0 = treeCpu(pid), t0 = Date.now();
  const frames0 = await page.evaluate(() => Module.grumokFrames);
  const task0 = (await page.metrics()).TaskDuration;
  await sleep(60000);
  const frames1 = await page.evaluate(() => Module.grumokFrames);
  const cpu1 = treeCpu(pid), t1 = Date.now();
  const task1 = (await page.metrics()).TaskDuration;
  const wall = (t1 - t0) / 1000;
  console.log(`level 30's replay, ${wall.toFixed(1)} s: ${((frames1 - frames0) / wall).toFixed(1)} frames shown a second; ` +
              `chromium used ${(cpu1 - cpu0).toFixed(1)} CPU seconds (${(100 * (cpu1 - cpu0) / wall).toFixed(0)}% of one core), ` +
              `the page's main thread ${(task1 - task0).toFixed(1)} s (${(100 * (task1 - task0) / wall).toFixed(0)}%)`);
  const status = await exitStatus(page, 60);
  const line = page.lines.find((l) => l.includes('final state')) || '(no final state line)';
  console.log(`  then: ${line}, status ${status}`);
  await page.close();
}

async function screenshot(browser, server, query, seconds, name) {
  const page = await openGame(browser, server, query);
  if (seconds > 0) {
    await page.waitForFunction(() => (Module.grumokFrames | 0) > 0, { timeout: 60000, polling: 50 });
    await sleep(seconds * 1000);
  } else {
    await exitStatus(page, 120);
  }
  await (await page.$('canvas')).screenshot({ path: path.join(shots, name) });
  console.log(`${name}: ${query}${seconds > 0 ? `, ${seconds} s in` : ''}`);
  await page.close();
}

async function main() {
  const server = await serve(site);
  const browser = await launch();
  try {
    await minuteOfReplay(browser, server);
    if (shots) {
      fs.mkdirSync(shots, { recursive: true });
      await screenshot(browser, server, '?seed=5&title=300&args=-x2', 0, 'title.png');
      await screenshot(browser, server, '?play=level09&args=-x2', 20, 'level09.png');
      await screenshot(browser, server, '?play=level34&args=-x2', Number(process.env.BOSS_SECONDS || 15), 'boss.png');
    }
  } finally {
    await browser.close();
    server.close();
  }
}

main();
