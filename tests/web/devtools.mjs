// A small client of chromium's DevTools protocol, on Node's own WebSocket
// (node --experimental-websocket): starts Debian's chromium headless, with
// WebGL 2 drawn by SwiftShader, and drives one page of it as a phone:
// portrait screen, touches, the device's tilt. No npm package: nothing to
// fetch, and the protocol's few commands used here are all there is.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const CHROMIUM = '/usr/bin/chromium';
// How one holds a phone to play: upright, leaned back 60 degrees from flat.
export const UPRIGHT = 60;
const GRAVITY = 9.80665;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class Browser {
  static async launch() {
    const profile = mkdtempSync(join(tmpdir(), 'runner-chromium-'));
    const child = spawn(CHROMIUM, [
      '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--remote-debugging-port=0', `--user-data-dir=${profile}`, '--no-first-run',
      // A page in the background of a headless browser would be throttled.
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding', 'about:blank',
    ], { stdio: ['ignore', 'ignore', 'pipe'] });
    // The browser names its DevTools address on standard error.
    const address = await new Promise((resolve, reject) => {
      let text = '';
      child.stderr.on('data', (chunk) => {
        text += chunk;
        const found = text.match(/DevTools listening on (ws:\/\/\S+)/);
        if (found) resolve(found[1]);
      });
      child.on('exit', () => reject(new Error(`chromium stopped before it listened: ${text}`)));
      child.on('error', reject);
    });
    const socket = new WebSocket(address);
    await new Promise((resolve, reject) => {
      socket.addEventListener('open', resolve);
      socket.addEventListener('error', () => reject(new Error(`no DevTools connection at ${address}`)));
    });
    return new Browser(child, socket, profile);
  }

  constructor(child, socket, profile) {
    this.child = child;
    this.socket = socket;
    this.profile = profile;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = new Set();
    socket.addEventListener('message', (event) => this.receive(JSON.parse(event.data)));
  }

  receive(message) {
    if (message.id && this.waiting.has(message.id)) {
      const { resolve, reject, method } = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    for (const listen of this.listeners) listen(message);
  }

  send(method, params = {}, sessionId = undefined) {
    return new Promise((resolve, reject) => {
      const id = this.nextId++;
      this.waiting.set(id, { resolve, reject, method });
      this.socket.send(JSON.stringify({ id, method, params, sessionId }));
    });
  }

  // A tab shown as a phone's screen of `width` x `height` CSS pixels.
  async openPhone(width, height) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId);
    await page.start(width, height);
    return page;
  }

  // Asks the browser to close, as a person would (it then waits for its
  // own helpers), and makes sure of it; then its profile goes.
  async close() {
    if (this.child.exitCode === null && this.child.signalCode === null) {
      const gone = new Promise((resolve) => this.child.once('exit', resolve));
      await Promise.race([this.send('Browser.close').catch(() => {}), sleep(5000)]);
      const timer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
      await gone;
      clearTimeout(timer);
    }
    this.socket.close();
    // A helper process may still be writing its last files for a moment.
    rmSync(this.profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  }
}

export class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.log = [];  // the page's console and uncaught exceptions, for the messages of a failure
    this.loads = 0;
    browser.listeners.add((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        this.log.push(message.params.args.map((a) => a.value ?? a.description).join(' '));
      } else if (message.method === 'Runtime.exceptionThrown') {
        const d = message.params.exceptionDetails;
        this.log.push(`exception: ${d.exception?.description ?? d.text}`);
      } else if (message.method === 'Page.loadEventFired') {
        this.loads += 1;
      }
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async start(width, height) {
    this.width = width;
    this.height = height;
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: 1, mobile: true,
      screenOrientation: { type: 'portraitPrimary', angle: 0 },
    });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    // The motion sensors a phone has, held still and level until tilt()
    // says otherwise.
    for (const type of ['accelerometer', 'linear-acceleration', 'gravity', 'gyroscope']) {
      await this.send('Emulation.setSensorOverrideEnabled', { enabled: true, type }).catch(() => {});
    }
    await this.tilt(UPRIGHT, 0);
  }

  async navigate(url) {
    const loads = this.loads;
    await this.send('Page.navigate', { url });
    await this.until(() => this.loads > loads, 30000, `${url} did not load`);
  }

  async reload() {
    const loads = this.loads;
    await this.send('Page.reload', { ignoreCache: false });
    await this.until(() => this.loads > loads, 30000, 'the page did not load again');
  }

  // The value of a JavaScript expression in the page (promises awaited).
  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) {
      throw new Error(`${expression}: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
    }
    return r.result.value;
  }

  // Waits until `check` (a function, maybe async) answers something truthy,
  // and returns it; fails with `what` after `ms`.
  async until(check, ms, what) {
    const end = Date.now() + ms;
    let last;
    for (;;) {
      try {
        const value = await check();
        if (value) return value;
      } catch (e) {
        last = e;
      }
      if (Date.now() > end) throw new Error(`${what} within ${ms / 1000} s${last ? ` (${last.message})` : ''}`);
      await sleep(100);
    }
  }

  // One finger, in CSS pixels from the page's top left.
  touch(type, x, y) {
    const touchPoints = type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    return this.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async tap(x, y) {
    await this.touch('touchStart', x, y);
    await sleep(80);
    await this.touch('touchEnd', x, y);
  }

  // A quick stroke from (x, y) by (dx, dy), over a few animation frames, as
  // a thumb makes it.
  async swipe(x, y, dx, dy) {
    const steps = 8;
    await this.touch('touchStart', x, y);
    for (let i = 1; i <= steps; ++i) {
      await sleep(25);
      await this.touch('touchMove', x + (dx * i) / steps, y + (dy * i) / steps);
    }
    await sleep(20);
    await this.touch('touchEnd', x + dx, y + dy);
  }

  // The phone held upright, leaned back by `beta` degrees and turned by
  // `gamma` degrees about its long axis (positive: right edge down), as its
  // orientation and motion events report it.
  async tilt(beta, gamma) {
    await this.send('DeviceOrientation.setDeviceOrientationOverride', { alpha: 0, beta, gamma });
    const b = (beta * Math.PI) / 180, g = (gamma * Math.PI) / 180;
    // What an accelerometer at rest reads: the push that holds it up,
    // opposite to gravity, in the device's axes (x right, y up the screen,
    // z out of it).
    const held = { x: -GRAVITY * Math.sin(g) * Math.cos(b), y: GRAVITY * Math.sin(b), z: GRAVITY * Math.cos(g) * Math.cos(b) };
    const readings = { accelerometer: held, gravity: held, 'linear-acceleration': { x: 0, y: 0, z: 0 }, gyroscope: { x: 0, y: 0, z: 0 } };
    for (const [type, xyz] of Object.entries(readings)) {
      await this.send('Emulation.setSensorOverrideReadings', { type, reading: { xyz } }).catch(() => {});
    }
  }

  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(file, Buffer.from(data, 'base64'));
  }
}
