// What the browser build costs, beside the native game in a window on the
// same machine (printed, never asserted):
//   - frames a second and the game logic's microseconds a frame, from the
//     game's own frame figures (--stats; the page's console `stats`), the
//     autopilot playing from the opening for 30 s, as
//     `runner --autoplay --seconds 30 --seed 1 --stats` does in a window;
//   - runner.wasm + runner.data in MB;
//   - from the page's navigation start to its first frame and to the menu's
//     first frame, as the game reports them, the median of 5 loads, each in
//     a fresh browser (a first visit, nothing cached).
//   node --experimental-websocket tests/web/figures.mjs BUILD-WEB-FOLDER [NATIVE-RUNNER]
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { GamePage, PORTRAIT } from './game_page.mjs';
import { serveFolder } from './static_server.mjs';

const [folder = 'build-web', native, roundsText = '3'] = process.argv.slice(2);
const PLAY_SECONDS = 30;
const LOADS = 5;
// Browser and native runs take turns, so that a machine busy with other
// work weighs on both alike; the medians of the rounds are the figures.
const ROUNDS = Number(roundsText);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const mb = (bytes) => (bytes / 1e6).toFixed(2);

function sizes() {
  const of = (name) => statSync(join(folder, name)).size;
  const wasm = of('runner.wasm'), data = of('runner.data');
  console.log(`size: runner.wasm ${mb(wasm)} MB + runner.data ${mb(data)} MB = ${mb(wasm + data)} MB ` +
    `(runner.js ${mb(of('runner.js'))} MB)`);
}

async function loadTimes(url) {
  const first = [], menu = [];
  for (let i = 0; i < LOADS; ++i) {
    const game = await GamePage.open(url);
    try {
      first.push(await game.firstFrameAt());
      menu.push(await game.page.until(() => game.menuShownAt(), 30000, 'no menu'));
    } finally {
      await game.close();
    }
  }
  const list = (v) => v.map((ms) => ms.toFixed(0)).join(' ');
  console.log(`page load to the first frame: median ${median(first).toFixed(0)} ms (${list(first)})`);
  console.log(`page load to the menu: median ${median(menu).toFixed(0)} ms (${list(menu)}), ` +
    'the opening camera flight included');
}

function line(where, stats) {
  const l = stats.logic_us, d = stats.draw_ms;
  console.log(`  ${where}: ${stats.fps} frames/s, logic p50 ${l.p50} µs p99 ${l.p99} µs, ` +
    `drawing p50 ${d ? d.p50 : '-'} ms, ${stats.frames} frames`);
}

async function browserFrames(url) {
  const game = await GamePage.open(url);
  try {
    await game.console('autoplay on');
    await sleep(PLAY_SECONDS * 1000);
    const stats = await game.stats();
    line('browser', stats);
    return stats;
  } finally {
    await game.close();
  }
}

function nativeFrames() {
  const data = mkdtempSync(join(tmpdir(), 'runner-figures-'));
  try {
    const out = execFileSync(native, ['--autoplay', '--seconds', String(PLAY_SECONDS), '--seed', '1', '--stats',
      '--data-dir', data], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
    const stats = JSON.parse(out.trim().split('\n').pop()).stats;
    line('native', stats);
    return stats;
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

function summary(where, runs) {
  const fps = median(runs.map((s) => s.fps)), p50 = median(runs.map((s) => s.logic_us.p50));
  const p99 = median(runs.map((s) => s.logic_us.p99));
  console.log(`${where}: median of ${runs.length}: ${fps.toFixed(1)} frames/s, logic p50 ${p50.toFixed(1)} µs, ` +
    `p99 ${p99.toFixed(1)} µs`);
  return { fps, p50 };
}

const withNative = native && existsSync(native) && process.env.DISPLAY;
// Cross-origin isolated: the game's frame clock reads to 5 µs.
const server = await serveFolder(folder, { isolated: true });
try {
  const url = `${server.url}index.html`;
  sizes();
  await loadTimes(url);
  console.log(`frames: ${ROUNDS} rounds of ${PLAY_SECONDS} s of the autopilot from the opening; the browser ` +
    `headless chromium on SwiftShader at ${PORTRAIT.width}x${PORTRAIT.height}, native in its 720x1280 window`);
  const browserRuns = [], nativeRuns = [];
  for (let round = 1; round <= ROUNDS; ++round) {
    console.log(`round ${round}`);
    browserRuns.push(await browserFrames(url));
    if (withNative) nativeRuns.push(nativeFrames());
  }
  const b = summary('browser', browserRuns);
  if (!withNative) {
    console.log('native: not measured (needs build/app/runner and a DISPLAY)');
  } else {
    const n = summary('native', nativeRuns);
    console.log(`browser / native: logic p50 ${(b.p50 / n.p50).toFixed(2)}x, frames a second ${(b.fps / n.fps).toFixed(2)}x`);
  }
} finally {
  await server.close();
}
