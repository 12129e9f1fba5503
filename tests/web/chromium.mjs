// The Chromium the browser scripts drive ($PULPORA_CHROMIUM, else the first on PATH), as a
// phone held in landscape: 844 x 390, touch, mobile.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';

export function findChromium() {
  if (process.env.PULPORA_CHROMIUM) return process.env.PULPORA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* try the next one */ }
  }
  throw new Error('no Chromium found on PATH; set PULPORA_CHROMIUM');
}

export function launchPhone(profile, scale = 2) {
  return chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    viewport: { width: 844, height: 390 }, deviceScaleFactor: scale, hasTouch: true, isMobile: true,
  });
}
