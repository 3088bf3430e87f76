// The game's page in a phone's browser, read and driven through the game's
// own console (app/web_console.h): the state the desktop tests read with
// `get`, the saves with `store get`, buttons found with `where`.
import { Browser } from './devtools.mjs';

export const PORTRAIT = { width: 450, height: 800 };
// What the opening shows once its camera flight has landed: the menu, with "Tap to run".
export const MENU = 'UI/StartPanel';
export const PLAY = 'UI/StartPanel/TapToRun';

export class GamePage {
  static async open(url) {
    const browser = await Browser.launch();
    try {
      const page = await browser.openPhone(PORTRAIT.width, PORTRAIT.height);
      const game = new GamePage(browser, page, url);
      await game.load();
      return game;
    } catch (e) {
      await browser.close();
      throw e;
    }
  }

  constructor(browser, page, url) {
    this.browser = browser;
    this.page = page;
    this.url = url;
  }

  async load() {
    await this.page.navigate(this.url);
    await this.untilStarted();
  }

  async reload() {
    await this.page.reload();
    await this.untilStarted();
  }

  // The game answers its console once main() has set the page's loop going.
  // The menu is watched from then on (menuShownAt).
  async untilStarted() {
    await this.page.until(async () => !(await this.console('firstframe')).includes('none'), 60000,
      `the game drew no frame (the page said: ${this.page.log.slice(-5).join(' | ')})`);
    await this.console(`seen ${MENU}`);
  }

  // Page-clock milliseconds (from navigation start) of a frame the game
  // reports: its first (firstframe), the menu's first (seen).
  async firstFrameAt() { return Number((await this.console('firstframe')).split(' = ')[1]); }
  async menuShownAt() {
    const at = (await this.console(`seen ${MENU}`)).split(' = ')[1].trim();
    return at === 'none' ? null : Number(at);
  }

  // One console line; the game's error line is thrown.
  async console(line) {
    const answer = await this.page.evaluate(
      `typeof Module === 'object' && Module.calledRun ? Module.ccall('runner_console', 'string', ['string'], [${JSON.stringify(line)}]) : 'runner: not running yet'`);
    if (answer.startsWith('runner: ')) throw new Error(`${line}: ${answer.trim()}`);
    return answer;
  }

  // The value text of a `get PATH` (what follows "PATH = ").
  async get(path) {
    const answer = (await this.console(`get ${path}`)).trim();
    const prefix = `${path} = `;
    if (!answer.startsWith(prefix)) throw new Error(`get ${path} answered "${answer}"`);
    return answer.slice(prefix.length);
  }

  async number(path) { return Number(await this.get(path)); }
  async flag(path) { return (await this.get(path)) === 'True'; }

  async stored(key) {
    const answer = (await this.console(`store get ${key}`)).trim();
    return answer.slice(`${key} = `.length);
  }

  // Where a finger taps the button on `path`, in the page's CSS pixels.
  async buttonAt(path) {
    const [fx, fy] = (await this.console(`where ${path}`)).trim().replace('where = ', '').split(' ').map(Number);
    const box = await this.page.evaluate(
      "(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()");
    return { x: box[0] + fx * box[2], y: box[1] + fy * box[3] };
  }

  // The frame figures --stats prints, so far.
  async stats() { return JSON.parse(await this.console('stats')).stats; }

  close() { return this.browser.close(); }
}
