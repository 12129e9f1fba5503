import { chromium } from 'playwright-core';
const url = process.argv[2], out = process.argv[3];
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium',
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'] });
const ctx = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
const page = await ctx.newPage();
page.on('console', m => console.log('console:', m.text()));
page.on('pageerror', e => console.log('pageerror:', e.message));
const t0 = Date.now();
await page.goto(url);
await page.waitForFunction(() => window.pulporaReady === true, null, { timeout: 60000 });
console.log('ready after', Date.now() - t0, 'ms');
await page.waitForTimeout(1500);
await page.screenshot({ path: out });
await browser.close();
