// Checks the page as it is published: it serves, the game starts and draws, the test hooks
// are not in it, its service worker takes over, and the console stays clean.
//   node tests/web/release.mjs <page url>
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchPhone } from './chromium.mjs';

const url = process.argv[2];
if (!url) {
  console.error('usage: node release.mjs <page url>');
  process.exit(2);
}
// The browser's own lines: its software GL driver's notes, and the deprecation of the only
// sound node Debian's SDL 2.26 and Emscripten 3.1 offer.
const BROWSER_OWN = /GL Driver Message|ScriptProcessorNode is deprecated/;
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pulpora-chromium-'));
const context = await launchPhone(profile);
const lines = [];
try {
  const page = context.pages()[0] || await context.newPage();
  page.on('pageerror', e => lines.push(`page error: ${e.message}`));
  page.on('console', m => {
    if ((m.type() === 'warning' || m.type() === 'error') && !BROWSER_OWN.test(m.text())) lines.push(`${m.type()}: ${m.text()}`);
  });
  const t0 = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.pulporaReady === true, null, { timeout: 60000 });
  check(true, `the release page starts in ${Date.now() - t0} ms`);
  const frames = await page.evaluate(() => new Promise((done) => {
    let n = 0;
    const count = () => (++n < 30 ? requestAnimationFrame(count) : done(n));
    requestAnimationFrame(count);
  }));
  check(frames === 30, 'and draws frames');
  check(await page.evaluate(() => typeof Module._pulpora_command === 'undefined' &&
                                  typeof Module._pulpora_frame_ms === 'undefined'), 'without the test hooks');
  const worker = await page.evaluate(async () => (await navigator.serviceWorker.ready).active.state);
  check(worker === 'activated', `its service worker is active (${worker})`);
  const favicon = await page.evaluate(async () => (await fetch('icon.svg')).status);
  check(favicon === 200, 'its icon is served');
} catch (e) {
  check(false, e.message);
} finally {
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
check(lines.length === 0, `no warnings or errors in the console${lines.length ? ':\n  ' + lines.join('\n  ') : ''}`);
process.exit(failures ? 1 : 0);
