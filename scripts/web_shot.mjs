// A first look at the browser build: opens a page in Debian's chromium,
// headless, with WebGL 2 on SwiftShader, in a phone's portrait screen;
// prints the page's console and saves a screenshot after a wait.
//   node --experimental-websocket scripts/web_shot.mjs URL OUT.png [SECONDS [EXPRESSION]]
// EXPRESSION, when given, is evaluated in the page after the wait and its
// value printed (e.g. "FS.readdir('/save').join(' ')").
// Talks to chromium over its DevTools protocol directly (no npm package).
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [url, out, seconds = '15', expression] = process.argv.slice(2);
if (!url || !out) {
  console.error('usage: web_shot.mjs URL OUT.png [SECONDS]');
  process.exit(2);
}
const profile = mkdtempSync(join(tmpdir(), 'runner-chromium-'));
const browser = spawn('/usr/bin/chromium', [
  '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--remote-debugging-port=0', `--user-data-dir=${profile}`, '--no-first-run', 'about:blank',
], { stdio: ['ignore', 'ignore', 'pipe'] });

// The browser names its DevTools address on standard error.
const address = await new Promise((resolve, reject) => {
  let text = '';
  browser.stderr.on('data', (chunk) => {
    text += chunk;
    const found = text.match(/DevTools listening on (ws:\/\/\S+)/);
    if (found) resolve(found[1]);
  });
  browser.on('exit', () => reject(new Error('chromium stopped: ' + text)));
});

const socket = new WebSocket(address);
await new Promise((resolve) => socket.addEventListener('open', resolve));
let nextId = 1;
const waiting = new Map();
socket.addEventListener('message', (event) => {
  const message = JSON.parse(event.data);
  if (message.id && waiting.has(message.id)) {
    waiting.get(message.id)(message);
    waiting.delete(message.id);
  } else if (message.method === 'Runtime.consoleAPICalled') {
    console.log('console: ' + message.params.args.map((a) => a.value ?? a.description).join(' '));
  } else if (message.method === 'Runtime.exceptionThrown') {
    console.log('exception: ' + JSON.stringify(message.params.exceptionDetails.exception?.description ?? message.params.exceptionDetails.text));
  }
});
const send = (method, params = {}, sessionId) => new Promise((resolve) => {
  const id = nextId++;
  waiting.set(id, resolve);
  socket.send(JSON.stringify({ id, method, params, sessionId }));
});

const { result: { targetId } } = await send('Target.createTarget', { url: 'about:blank' });
const { result: { sessionId } } = await send('Target.attachToTarget', { targetId, flatten: true });
await send('Runtime.enable', {}, sessionId);
await send('Emulation.setDeviceMetricsOverride',
  { width: 450, height: 800, deviceScaleFactor: 1, mobile: true, screenOrientation: { type: 'portraitPrimary', angle: 0 } },
  sessionId);
await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 }, sessionId);
const started = Date.now();
await send('Page.navigate', { url }, sessionId);
await new Promise((resolve) => setTimeout(resolve, Number(seconds) * 1000));
if (expression) {
  const answer = await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true }, sessionId);
  const r = answer.result;
  console.log('value: ' + JSON.stringify(r.exceptionDetails ? r.exceptionDetails.exception?.description : r.result.value));
}
const shot = await send('Page.captureScreenshot', { format: 'png' }, sessionId);
writeFileSync(out, Buffer.from(shot.result.data, 'base64'));
console.log(`saved ${out} after ${((Date.now() - started) / 1000).toFixed(1)} s`);
socket.close();
browser.kill();
await new Promise((resolve) => browser.on('exit', resolve));
rmSync(profile, { recursive: true, force: true });
