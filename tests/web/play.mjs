// Plays the browser build in headless Chromium on a phone-sized landscape screen with
// touch: the first store (a juice made and sold, the cash banked), a reload that must find
// the money and stock kept, and the farm (a seed, its harvest).
//   node tests/web/play.mjs <page url> [screenshot folder]
// Needs a build made with PULPORA_WEB_TEST_HOOKS, which lets the page ask the game what
// the control protocol answers (`get Money`, `where cup`); every touch is a real one.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const url = process.argv[2];
const shots = process.argv[3] || '';
if (!url) {
  console.error('usage: node play.mjs <page url> [screenshot folder]');
  process.exit(2);
}

function findChromium() {
  if (process.env.PULPORA_CHROMIUM) return process.env.PULPORA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* try the next one */ }
  }
  throw new Error('no Chromium found on PATH; set PULPORA_CHROMIUM');
}

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pulpora-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: findChromium(),
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
  viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
});
const figures = {};
try {
  let page = context.pages()[0] || await context.newPage();
  page.on('pageerror', e => { console.log('page error:', e.message); failures++; });

  async function open() {
    const t0 = Date.now();
    await page.goto(url);
    await page.waitForFunction(() => window.pulporaReady === true, null, { timeout: 60000 });
    return Date.now() - t0;
  }
  const cmd = (line) => page.evaluate((l) => Module.ccall('pulpora_command', 'string', ['string'], [l]), line);
  async function ok(line) {
    const a = await cmd(line);
    if (!a.startsWith('ok')) throw new Error(`${line}: ${a}`);
    return a.slice(3);
  }
  // Reference pixels of the game (1920 x 1080, origin bottom left) to page pixels.
  async function point(objectPath) {
    const [x, y] = (await ok(`where ${objectPath}`)).split(' ').map(Number);
    const r = await page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    return { x: r.left + (x / 1920) * r.width, y: r.top + (1 - y / 1080) * r.height };
  }
  const cdp = await context.newCDPSession(page);
  async function touch(type, p) {
    await cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }] });
  }
  async function tap(objectPath) {
    const p = await point(objectPath);
    await touch('touchStart', p);
    await page.waitForTimeout(60);
    await touch('touchEnd', p);
    await page.waitForTimeout(100);
  }
  async function drag(from, to) {
    const a = await point(from), b = await point(to);
    await touch('touchStart', a);
    await page.waitForTimeout(50);
    for (let i = 1; i <= 20; i++) {
      await touch('touchMove', { x: a.x + (b.x - a.x) * i / 20, y: a.y + (b.y - a.y) * i / 20 });
      await page.waitForTimeout(16);
    }
    await page.waitForTimeout(150);
    await touch('touchEnd', b);
    await page.waitForTimeout(150);
  }
  async function until(what, test, seconds) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (await test()) return true;
      await page.waitForTimeout(200);
    }
    check(false, `${what} within ${seconds} s`);
    return false;
  }
  const visible = async (p) => (await ok(`visible ${p}`)) === 'true';
  const flushed = () => page.evaluate(() => Module.pulporaFlushes || 0);

  figures.firstFrameMs = await open();
  check(true, `page ready in ${figures.firstFrameMs} ms`);
  await ok('scene');
  check((await visible('playButton')) && !(await visible('quitButton')),
        'the menu offers play and no quit button, which a page cannot do');

  // --- the first store ---
  // A known start, whatever a first run gives: money, the three fruits of the store, and a
  // player past the tutorials, which have a walk of their own.
  for (const line of ['set Money int 10', 'set cOrange int 5', 'set cBlueberry int 5', 'set cLemon int 5',
                      'set TutorialCity1 int 2', 'set Tutorialfarm int 1', 'set TutorialStore1 int 1',
                      'set TutorialStore2 int 1']) await ok(line);
  await ok('load 3');
  const moneyBefore = Number((await ok('get Money')).split(' ')[1]);
  let spot = 0, fruit = '';
  await until('a customer orders', async () => {
    for (let s = 1; s <= 3; s++) {
      if (!(await visible(`spawner${s}/bubble`)) || (await visible(`spawner${s}/thinking`))) continue;
      for (const f of ['orange', 'blueberry', 'lemon']) {
        if (await visible(`spawner${s}/${f}`)) { spot = s; fruit = f; return true; }
      }
    }
    return false;
  }, 60);
  const stockKey = 'c' + fruit[0].toUpperCase() + fruit.slice(1);
  const stockBefore = (await ok(`get ${stockKey}`)).split(' ')[1];
  await drag('Cups', 'blender');
  check(await visible('blenderPanel'), 'the cup dropped on the blender opens its panel');
  await tap('Make' + fruit[0].toUpperCase() + fruit.slice(1));
  await until('the ready cup', () => visible(`${fruit}Cup`), 5);
  if (shots) await page.screenshot({ path: path.join(shots, 'web_store1.png') });
  await drag(`${fruit}Cup`, `spawner${spot}`);
  // A cup carried past another customer who ordered the same juice is taken there, as in
  // the game: whoever took it leaves the cash.
  let paid = 0;
  await until('a customer pays', async () => {
    for (let s = 1; s <= 3; s++) if (await visible(`money${s}`)) { paid = s; return true; }
    return false;
  }, 5);
  spot = paid || spot;
  const price = Number(await ok(`text floatingMoneyText${spot}`));
  await tap(`money${spot}`);
  await page.waitForTimeout(500);
  const moneyAfter = Number((await ok('get Money')).split(' ')[1]);
  check(moneyAfter === moneyBefore + price, `money ${moneyBefore} + ${price} = ${moneyAfter}`);
  const stockAfter = (await ok(`get ${stockKey}`)).split(' ')[1];
  check(Number(stockAfter) === Number(stockBefore) - 1, `${stockKey} ${stockBefore} -> ${stockAfter}`);
  check(Number((await ok('text MoneyUiText'))) === moneyAfter, 'the money display shows the banked cash');
  await page.evaluate(() => Module.ccall('pulpora_frame_ms', 'number', [], []));
  await page.waitForTimeout(3000);
  figures.storeFrameMs = await page.evaluate(() => Module.ccall('pulpora_frame_ms', 'number', [], []));
  check(true, `store frame work ${figures.storeFrameMs.toFixed(2)} ms`);

  // --- a hidden tab stops the game; it goes on where it stopped ---
  async function patience() {
    const out = [];
    for (let s = 1; s <= 3; s++) {
      if (await visible(`spawner${s}/timeSlider`)) out.push((await ok(`value spawner${s}/timeSlider`)).split(' ')[0]);
    }
    return out.join(',');
  }
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await until('a customer waiting with a patience bar', async () => (await patience()) !== '', 30);
  await setHidden(true);
  await page.waitForTimeout(300);
  const hiddenAt = await patience();
  await page.waitForTimeout(2000);
  check((await patience()) === hiddenAt, `while the tab is hidden patience stands still (${hiddenAt})`);
  await setHidden(false);
  await page.waitForTimeout(1500);
  check((await patience()) !== hiddenAt, 'when the tab shows again patience runs on');

  // --- a reload keeps what was flushed ---
  const want = await flushed();
  await until('the save reaches IndexedDB', async () => (await flushed()) >= want && want > 0, 10);
  await page.waitForTimeout(300);
  await open();
  check(Number((await ok('get Money')).split(' ')[1]) === moneyAfter, 'after a reload the money is kept');
  check((await ok(`get ${stockKey}`)).split(' ')[1] === stockAfter, `after a reload ${stockKey} is kept`);

  // --- the farm ---
  await ok('load 2');
  const orangeBefore = Number((await ok('get cOrange')).split(' ')[1] || 0);
  await tap('Orange/seedButton');
  await until('the orange ripens', () => visible('Orange/correctSign'), 30);
  if (shots) await page.screenshot({ path: path.join(shots, 'web_farm.png') });
  await tap('Orange/correctSign');
  await page.waitForTimeout(500);
  const orangeAfter = Number((await ok('get cOrange')).split(' ')[1]);
  check(orangeAfter > orangeBefore, `harvest: cOrange ${orangeBefore} -> ${orangeAfter}`);
  check((await ok('get PlantOrange')) === 'int 1', 'the harvest is counted');
} catch (e) {
  console.log('FAIL', e.message);
  failures++;
} finally {
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log('figures', JSON.stringify(figures));
process.exit(failures ? 1 : 0);
