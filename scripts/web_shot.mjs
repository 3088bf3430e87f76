// A first look at the browser build: opens a page in Debian's chromium,
// headless, with WebGL 2 on SwiftShader, in a phone's portrait screen;
// prints the page's console and saves a screenshot after a wait.
//   node --experimental-websocket scripts/web_shot.mjs URL OUT.png [SECONDS [EXPRESSION]]
// EXPRESSION, when given, is evaluated in the page after the wait and its
// value printed (e.g. "FS.readdir('/save').join(' ')").
// The DevTools client is the browser test's (tests/web/devtools.mjs).
import { Browser } from '../tests/web/devtools.mjs';

const [url, out, seconds = '15', expression] = process.argv.slice(2);
if (!url || !out) {
  console.error('usage: web_shot.mjs URL OUT.png [SECONDS [EXPRESSION]]');
  process.exit(2);
}
const browser = await Browser.launch();
try {
  const page = await browser.openPhone(450, 800);
  const started = Date.now();
  await page.navigate(url);
  await new Promise((resolve) => setTimeout(resolve, Number(seconds) * 1000));
  for (const line of page.log) console.log(`console: ${line}`);
  if (expression) {
    const value = await page.evaluate(expression).catch((e) => e.message);
    console.log(`value: ${JSON.stringify(value)}`);
  }
  await page.screenshot(out);
  console.log(`saved ${out} after ${((Date.now() - started) / 1000).toFixed(1)} s`);
} finally {
  await browser.close();
}
