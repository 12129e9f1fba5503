// Measures the first frame of a cold visit as a phone on a slow network sees it: Chromium's
// "Slow 4G" preset and a CPU four times slower, a fresh profile, no cache. Not a test: it
// prints figures.
//   node tests/web/first_frame.mjs <page url> [runs]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchPhone } from './chromium.mjs';

const url = process.argv[2];
const runs = Number(process.argv[3] || 1);
if (!url) {
  console.error('usage: node first_frame.mjs <page url> [runs]');
  process.exit(2);
}
// DevTools' "Slow 4G": 1.6 Mbit/s down, 750 kbit/s up, 562.5 ms round trip.
const slow4g = { offline: false, latency: 562.5, downloadThroughput: 1.6e6 / 8 * 0.9,
                 uploadThroughput: 750e3 / 8 * 0.9 };
const times = [];
for (let i = 0; i < runs; i++) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pulpora-chromium-'));
  const context = await launchPhone(profile, 3);
  try {
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', slow4g);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    const t0 = Date.now();
    await page.goto(url);
    await page.waitForFunction(() => window.pulporaReady === true, null, { timeout: 120000, polling: 50 });
    const ms = Date.now() - t0;
    times.push(ms);
    // When each download ended, to tell the network's share from the start-up's.
    const ends = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((e) => /pulpora(-more)?\.(js|wasm|data)$/.test(e.name))
      .map((e) => `${e.name.split('/').pop()} ${Math.round(e.responseEnd)} ms`).join(', '));
    console.log(`run ${i + 1}: first frame after ${ms} ms, ${(bytes / 1024).toFixed(0)} KiB over the network; ` +
                `downloads done: ${ends}`);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
times.sort((a, b) => a - b);
console.log(`median ${times[Math.floor(times.length / 2)]} ms`);
