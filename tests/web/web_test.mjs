// The game in a real phone browser: Debian's chromium, headless, its WebGL 2
// drawn by SwiftShader, the page served as any static host would serve it,
// a portrait screen, a finger and the device's tilt. Each step plays on from
// the one before, as a player would: the menu, a tap on Play, a jump, a
// duck, steering by tilt, coins picked up and saved, and a reload that
// finds them. The game is read through its own console (app/web_console.h).
//   node --experimental-websocket tests/web/web_test.mjs BUILD-WEB-FOLDER [SHOTS-FOLDER]
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { join } from 'node:path';

import { UPRIGHT } from './devtools.mjs';
import { GamePage, MENU, PLAY } from './game_page.mjs';
import { serveFolder } from './static_server.mjs';

const [folder = 'build-web', shots] = process.argv.slice(2);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const PLAYER = 'PlayerControler';
const RUN = 'GameController._GameState';
// The close control of the advertisement the game shows between runs.
const AD_CLOSE = 'AdOverlay/Shade/Close';

let server;
let game;
let failed = null;  // the step that failed: the steps after it have nothing to stand on

// A step of the session; skipped, with the reason, once one the later
// ones stand on has failed (every step but those marked `aside`).
function step(name, body, { aside = false } = {}) {
  it(name, async (t) => {
    if (failed) {
      t.skip(`skipped: "${failed}" failed before it`);
      return;
    }
    try {
      await body(t);
    } catch (e) {
      if (!aside) failed = name;
      if (game) e.message += `\n  the page's last lines: ${game.page.log.slice(-8).join(' | ') || 'none'}`;
      throw e;
    }
  });
}

async function shot(name) {
  if (shots) await game.page.screenshot(join(shots, name));
}

// The values `path` takes over `ms`, read every animation frame or so
// (numbers, unless `read` makes something else of the text).
async function watch(path, ms, read = Number) {
  const seen = [];
  const end = Date.now() + ms;
  while (Date.now() < end) {
    seen.push(read(await game.get(path)));
    await sleep(15);
  }
  return seen;
}

describe('the game in a phone browser', () => {
  before(async () => {
    server = await serveFolder(folder);
  });
  after(async () => {
    if (game) await game.close();
    if (server) await server.close();
  });

  step('the menu is up after the page loads', async () => {
    game = await GamePage.open(`${server.url}index.html`);
    await game.page.until(() => game.menuShownAt(), 30000, `no menu (${MENU})`);
    assert.equal(await game.flag(`${RUN}._GameActive`), false, 'a run under way at the menu');
    await sleep(1500);  // the menu's buttons settle in
    await shot('web_menu.png');
  });

  step('a tap on Play starts a run', async () => {
    const play = await game.buttonAt(PLAY);
    await game.page.tap(play.x, play.y);
    await game.page.until(() => game.flag(`${RUN}._GameActive`), 10000, `no run after a tap on Play at (${play.x}, ${play.y})`);
    // The opening camera holds the controls for a moment.
    await game.page.until(async () => !(await game.flag('CameraController1._isTargetPursuit')), 15000,
      'the opening camera never let go of the controls');
    await shot('web_run.png');
  });

  // The game answers a swipe as soon as it has gone far enough, while the
  // finger still moves: what it does is watched from before the swipe.
  step('a swipe up jumps', async () => {
    const standing = await game.number(`${PLAYER}.fCurrentHeight`);
    const { width, height } = game.page;
    const heights = watch(`${PLAYER}.fCurrentHeight`, 2500);
    await game.page.swipe(width / 2, height * 0.7, 0, -160);
    const highest = Math.max(...(await heights));
    assert.ok(highest > standing + 10, `the character rose to ${highest} from ${standing}: no jump`);
  });

  step('a swipe down ducks', async () => {
    // Back on the ground first: a swipe down in the air is a dive.
    await game.page.until(async () => !(await game.flag(`${PLAYER}.bInAir`)), 3000, 'still in the air');
    const { width, height } = game.page;
    const ducking = watch(`${PLAYER}.bInDuck`, 2000, (v) => v === 'True');
    await game.page.swipe(width / 2, height * 0.4, 0, 160);
    assert.ok((await ducking).includes(true), 'no duck after a swipe down');
  });

  // The character's offset from the middle of the track: negative on its
  // right-hand side, where a tilt to the right takes it.
  const offset = () => game.number(`${PLAYER}.fHorizontalDistance`);
  // The browser asked for the sensors at the tap on Play, as a phone's does;
  // the phone's first reading, held upright, is level. A roll of 45 degrees
  // is well past the tilt's dead zone.
  step('tilting the phone steers the character', async () => {
    try {
      await game.page.tilt(UPRIGHT, 45);  // right edge down
      await game.page.until(async () => (await offset()) < -2, 5000,
        'the character did not move to its right at a tilt to the right');
      await sleep(400);  // settled in its place
      await shot('web_tilt.png');
      await game.page.tilt(UPRIGHT, -45);
      await game.page.until(async () => (await offset()) > 2, 5000,
        'the character did not move to its left at a tilt to the left');
    } finally {
      await game.page.tilt(UPRIGHT, 0);
    }
  }, { aside: true });

  step('the coins picked up are saved at the game over', async () => {
    const bankBefore = await game.number('Data._CoinAll');
    // The autopilot steers for the coins; left alone, the character soon
    // runs into something, and the game over comes after the offer to revive.
    await game.console('autoplay on');
    await game.page.until(async () => (await game.number('Data._CoinCurrent')) > 0, 30000, 'no coin picked up');
    await game.console('autoplay off');
    // An advertisement may come first; a player closes it once it lets them.
    await game.page.until(async () => {
      const close = await game.buttonAt(AD_CLOSE).catch(() => null);
      if (close) await game.page.tap(close.x, close.y);
      return game.flag('UI/GameOver:SceneObject.active');
    }, 60000, 'no game over');
    const won = await game.number('Data._CoinCurrent');
    await shot('web_game_over.png');
    const record = await game.stored('Money.txt');
    assert.equal(Number(record.split('*')[0]), bankBefore + won,
      `the saved bank "${record}" is not the ${bankBefore} before the run and its ${won} coins`);
    game.saved = { bank: bankBefore + won, record };
  });

  step('a reload keeps the saved coins', async () => {
    // IndexedDB is written after the commit, in the background.
    await sleep(1000);
    await game.reload();
    assert.equal(await game.stored('Money.txt'), game.saved.record);
    assert.equal(await game.number('Data._CoinAll'), game.saved.bank);
  });
});
