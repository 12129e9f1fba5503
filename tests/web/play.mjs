// Plays the browser build in headless Chromium on a phone-sized landscape screen with
// touch only: sound that starts with the first touch, the menu that starts before the
// other scenes' pictures are in and the city that waits for them, the first store (a juice made and
// sold, the cash banked, the settings worked by keys), a hidden tab and a phone held upright that pause it, a reload that
// must find the money and stock kept, a second tab that must not write the save, a reload
// with no network, the farm (a seed, its harvest), and a browser whose storage is missing
// or failing.
//   node tests/web/play.mjs <page url> [screenshot folder]
// Needs a build made with PULPORA_WEB_TEST_HOOKS, which lets the page ask the game what
// the control protocol answers (`get Money`, `where cup`); every touch is a real one.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const url = process.argv[2];
const shots = process.argv[3] || '';
if (!url) {
  console.error('usage: node play.mjs <page url> [screenshot folder]');
  process.exit(2);
}

import { launchPhone } from './chromium.mjs';

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pulpora-chromium-'));
const context = await launchPhone(profile);
await context.addInitScript(() => {
  // A phone's rule for sound, whatever this Chromium allows: a new audio context waits, and
  // only a touch that counts as the user's (its end, not its start) may start it.
  const Real = window.AudioContext;
  window.AudioContext = window.webkitAudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      super.suspend();
    }
    resume() {
      if (navigator.userActivation.isActive) return super.resume();
      return Promise.reject(new DOMException('a touch is needed first', 'NotAllowedError'));
    }
  };
  // A page opened with ?storage=<case> gets a browser whose IndexedDB is missing or failing.
  const kind = new URLSearchParams(location.search).get('storage');
  if (kind === 'missing') Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
  if (kind === 'refused') {
    IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); };
  }
  if (kind === 'unreadable') {
    IDBObjectStore.prototype.openCursor = () => { throw new DOMException('the save cannot be read', 'UnknownError'); };
  }
  if (kind === 'full') {
    window.storageFull = true;
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.storageFull) throw new DOMException('full', 'QuotaExceededError');
      return put.apply(this, args);
    };
  }
});
const figures = {};
const consoleLines = [];
// Lines that are the browser's own: its software GL driver's notes, and the deprecation of
// the only sound node Debian's SDL 2.26 and Emscripten 3.1 offer.
const BROWSER_OWN = /GL Driver Message|ScriptProcessorNode is deprecated/;
try {
  let page = context.pages()[0] || await context.newPage();
  function watch(p) {
    p.on('pageerror', e => { console.log('page error:', e.message, process.env.PULPORA_WEB_STACKS ? e.stack : ''); failures++; });
    p.on('console', m => {
      // The one download this test makes fail on purpose.
      if (/pulpora-more\.js$/.test(m.location().url) && /Failed to load/.test(m.text())) return;
      if ((m.type() === 'warning' || m.type() === 'error') && !BROWSER_OWN.test(m.text())) consoleLines.push(`${m.type()}: ${m.text()}`);
    });
  }
  watch(page);

  // Ready, and unless told otherwise with the second package in: the protocol's `load`
  // builds a scene at once, which no player can make it do.
  async function open(query = '', on = page, { more = true } = {}) {
    const t0 = Date.now();
    await on.goto(url + query);
    await on.waitForFunction(() => window.pulporaReady === true, null, { timeout: 60000 });
    const ms = Date.now() - t0;
    if (more) await on.waitForFunction(() => Module.morePackage.ready, null, { timeout: 60000 });
    return ms;
  }
  const cmdOn = (p, line) => p.evaluate((l) => Module.ccall('pulpora_command', 'string', ['string'], [l]), line);
  async function okOn(p, line) {
    const a = await cmdOn(p, line);
    if (!a.startsWith('ok')) throw new Error(`${line}: ${a}`);
    return a.slice(3);
  }
  const ok = (line) => okOn(page, line);
  const money = async (p = page) => Number((await okOn(p, 'get Money')).split(' ')[1]);
  // The line about the save at the bottom of the screen; empty when none is shown.
  async function notice(p = page) {
    const a = await cmdOn(p, 'text noticeText');
    return a.startsWith('ok') ? a.slice(3) : '';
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
  let cdp = await context.newCDPSession(page);
  async function touch(type, p) {
    await cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }] });
  }
  async function tapAt(p) {
    await touch('touchStart', p);
    await page.waitForTimeout(60);
    await touch('touchEnd', p);
    await page.waitForTimeout(100);
  }
  const tap = async (objectPath) => tapAt(await point(objectPath));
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
  const copies = (p = page) => p.evaluate(() => Module.pulpora.save.copies);
  // Waits until what the game wrote so far is in IndexedDB.
  async function copied(p = page) {
    const want = (await copies(p)) + 1;
    await p.evaluate(() => Module.pulpora.flush());
    await until('the save reaches IndexedDB', async () => (await copies(p)) >= want &&
      !(await p.evaluate(() => Module.pulpora.save.busy)), 10);
  }
  const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext
                                                ? Module.SDL2.audioContext.state : 'none'));
  // The loudest sample the game's sound output gives within `ms`.
  async function loudest(ms) {
    return page.evaluate(async (ms) => {
      const sdl = Module.SDL2, ctx = sdl.audioContext;
      if (!sdl.pulporaTap) {
        sdl.pulporaTap = ctx.createAnalyser();
        sdl.pulporaTap.fftSize = 2048;
        sdl.audio.scriptProcessorNode.connect(sdl.pulporaTap);
      }
      const buf = new Float32Array(sdl.pulporaTap.fftSize);
      let peak = 0;
      for (const end = performance.now() + ms; performance.now() < end;) {
        sdl.pulporaTap.getFloatTimeDomainData(buf);
        for (const v of buf) peak = Math.max(peak, Math.abs(v));
        await new Promise(r => setTimeout(r, 20));
      }
      return peak;
    }, ms);
  }

  // The second package (every picture the menu does not show) is held back until the
  // menu has been played: the menu starts without it, and a scene that needs it waits.
  let releaseMore;
  const moreHeld = new Promise((r) => { releaseMore = r; });
  await page.route('**/pulpora-more.data', async (route) => { await moreHeld; await route.continue(); });
  // and its loader's first download fails, as on a dropped connection: it is tried again.
  await page.route('**/pulpora-more.js', (route) => route.abort('connectionreset'), { times: 1 });
  const infoLines = [];
  page.on('console', (m) => infoLines.push(m.text()));
  figures.firstFrameMs = await open('', page, { more: false });
  check(true, `page ready in ${figures.firstFrameMs} ms`);
  await ok('scene');
  check((await visible('playButton')) && !(await visible('quitButton')),
        'the menu offers play and no quit button, which a page cannot do');
  await page.waitForTimeout(500);
  check(!(await page.evaluate(() => Module.morePackage.ready)), 'the menu plays before the second package is in');
  const missing = infoLines.filter((l) => /sprite "/.test(l));
  check(missing.length === 0, `the first package holds every picture of the menu${missing.length ? ': ' + missing.join('; ') : ''}`);

  // --- sound starts with a touch, and with touches only ---
  const before = await audioState();
  check(before === 'suspended', `before any touch the sound waits (${before})`);
  // On the canvas, where the game takes the touch and the browser makes no mouse click of it.
  const corner = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { x: b.left + 12, y: b.top + 12 };
  });
  await tapAt(corner);
  await until('the sound runs after the first touch', async () => (await audioState()) === 'running', 3);

  // Play, while the city's pictures are still on their way: the city waits behind the
  // loading bar, the menu stays as it is, and the city opens once they are in.
  const waitingBox = () => page.evaluate(() => {
    const box = document.getElementById('status');
    return { shown: getComputedStyle(box).display !== 'none', text: document.getElementById('status-text').textContent,
             bar: document.getElementById('progress').value };
  });
  await tap('playButton');
  await page.waitForTimeout(1000);
  const held = await waitingBox();
  check((await ok('scene')) === '0' && held.shown && /Loading/.test(held.text) && held.bar < 1,
        `the city waits for its pictures behind the loading bar (${JSON.stringify(held)})`);
  releaseMore();
  await until('the city opens once its pictures are in', async () => (await ok('scene')) === '1', 10);
  check(!(await waitingBox()).shown, 'and the loading bar is gone');
  await page.unroute('**/pulpora-more.data');
  await page.unroute('**/pulpora-more.js');
  check(!infoLines.some((l) => /sprite "/.test(l)), 'every picture of the city is found');

  // --- the first store ---
  // A known start, whatever a first run gives: money, the three fruits of the store, and a
  // player past the tutorials, which have a walk of their own.
  for (const line of ['set Money int 10', 'set cOrange int 5', 'set cBlueberry int 5', 'set cLemon int 5',
                      'set TutorialCity1 int 2', 'set Tutorialfarm int 1', 'set TutorialStore1 int 1',
                      'set TutorialStore2 int 1', 'set SoundsOn int 1']) await ok(line);
  await ok('load 3');
  const moneyBefore = await money();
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
  const peak = await loudest(1200);
  check(peak > 0.001, `a sound plays (peak ${peak.toFixed(3)})`);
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
  const moneyAfter = await money();
  check(moneyAfter === moneyBefore + price, `money ${moneyBefore} + ${price} = ${moneyAfter}`);
  const stockAfter = (await ok(`get ${stockKey}`)).split(' ')[1];
  check(Number(stockAfter) === Number(stockBefore) - 1, `${stockKey} ${stockBefore} -> ${stockAfter}`);
  check(Number((await ok('text MoneyUiText'))) === moneyAfter, 'the money display shows the banked cash');

  // --- a keyboard beside the touch screen: Tab moves the focus, Enter presses, Escape closes ---
  await tap('settingsButton');
  const soundsOn = async () => (await ok('get SoundsOn')).split(' ')[1];
  const byKey = async (key, what, test) => {
    await page.keyboard.press(key);
    if (await until(what, test, 3)) check(true, what);
  };
  await page.keyboard.press('Tab');
  await byKey('Enter', 'Tab then Enter turns the sounds off', async () => (await soundsOn()) === '0');
  await byKey('Enter', 'and Enter again on', async () => (await soundsOn()) === '1');
  await byKey('Escape', 'Escape closes the settings', async () => !(await visible('settingsPanel')));

  const frameStats = () => page.evaluate(() => ({ ms: Module.ccall('pulpora_frame_ms', 'number', [], []),
                                                  frames: Module.ccall('pulpora_frames', 'number', [], []),
                                                  at: performance.now() }));
  const soak = Number(process.env.PULPORA_WEB_SOAK || 3);
  const a = await frameStats();
  await page.waitForTimeout(soak * 1000);
  const b = await frameStats();
  figures.storeFrameMs = b.ms;
  figures.storeFps = (b.frames - a.frames) / ((b.at - a.at) / 1000);
  check(true, `store over ${soak} s: ${figures.storeFps.toFixed(1)} frames/s, work ${figures.storeFrameMs.toFixed(2)} ms a frame`);

  // --- a hidden tab and a phone held upright stop the game; it goes on where it stopped ---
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
  const pauses = [
    ['the tab is hidden', () => setHidden(true), () => setHidden(false)],
    ['the phone is held upright', () => page.setViewportSize({ width: 390, height: 844 }),
     () => page.setViewportSize({ width: 844, height: 390 })],
  ];
  for (const [what, stop, go] of pauses) {
    await until('a customer waiting with a patience bar', async () => (await patience()) !== '', 30);
    await stop();
    await page.waitForTimeout(300);
    const stoppedAt = await patience();
    const framesAt = (await frameStats()).frames;
    await page.waitForTimeout(2000);
    check((await patience()) === stoppedAt, `while ${what} patience stands still (${stoppedAt})`);
    if (what.includes('hidden')) {
      check((await audioState()) === 'suspended', 'while the tab is hidden the sound is suspended');
    } else {
      check(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none'),
            `while ${what} the page asks to turn it (${(await frameStats()).frames - framesAt} frames drawn)`);
    }
    await go();
    await page.waitForTimeout(1500);
    check((await patience()) !== stoppedAt, `when ${what.replace('is', 'is no longer')} patience runs on`);
  }
  // Stopped from outside, as a phone call does, long after the last touch: the next touch
  // starts it again.
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  await page.waitForTimeout(5500);
  check((await audioState()) === 'suspended', 'the sound stopped from outside stays stopped');
  await tapAt(corner);
  await until('a later touch starts the sound again', async () => (await audioState()) === 'running', 3);

  // --- a reload keeps what was copied (customers who left meanwhile cost money) ---
  await ok('pause');
  const moneyNow = await money();
  const stockNow = (await ok(`get ${stockKey}`)).split(' ')[1];
  await copied();
  await open();
  check((await money()) === moneyNow, `after a reload the money is kept (${moneyNow})`);
  check((await ok(`get ${stockKey}`)).split(' ')[1] === stockNow, `after a reload ${stockKey} is kept`);

  // --- a second tab loads the progress, does not write it, and takes over when the first closes ---
  await ok('set Money int 40');
  await copied();
  const second = await context.newPage();
  watch(second);
  await open('', second);
  check((await money(second)) === 40, 'the second tab loads the progress');
  check(/another tab/.test(await notice(second)), `the second tab says so: "${await notice(second)}"`);
  await okOn(second, 'set Money int 35');
  await second.waitForTimeout(500);
  check((await second.evaluate(() => Module.pulpora.save.copies)) === 0, 'the second tab copies nothing');
  await page.close();
  page = second;
  cdp = await context.newCDPSession(page);
  await until('the second tab takes over when the first closes', async () => /saves your progress now/.test(await notice()), 10);
  check((await money()) === 40, 'taking over, it plays on the first tab\'s progress: its 35 was never stored');
  const takenAt = (await frameStats()).frames;
  await page.waitForTimeout(500);
  check((await frameStats()).frames > takenAt + 5, 'and it plays on');
  await ok('set Money int 41');
  await copied();
  await open();
  check((await money()) === 41, 'what it writes then is kept');

  // --- installable, and playable with no network after one visit ---
  const manifest = await page.evaluate(async () => {
    const r = await fetch('manifest.webmanifest');
    const m = await r.json();
    const icons = await Promise.all(m.icons.map(async (i) => {
      const ir = await fetch(i.src);
      return `${i.sizes} ${i.purpose || 'any'} ${ir.status} ${ir.headers.get('content-type')}`;
    }));
    return { type: r.headers.get('content-type'), name: m.name, display: m.display, orientation: m.orientation,
             start: m.start_url, icons };
  });
  check(manifest.type.startsWith('application/manifest+json') && manifest.name === 'Pulpora' &&
        manifest.orientation === 'landscape' && manifest.icons.every(i => / 200 image\//.test(i)) &&
        manifest.icons.some(i => i.startsWith('512x512 any')) && manifest.icons.some(i => i.startsWith('192x192 maskable')),
        `the manifest is served and names its icons: ${JSON.stringify(manifest)}`);
  const worker = await page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    return reg.active ? reg.active.state : 'none';
  });
  check(worker === 'activated', `the service worker is active (${worker})`);
  await open();
  check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the next start runs through it');
  await context.setOffline(true);
  await open();
  check((await money()) === 41, 'with no network the game starts and finds the save');
  await context.setOffline(false);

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

  // --- storage missing or failing: the game starts, says so, and keeps trying ---
  const kept = await money();
  const cases = [['missing', /no storage/], ['refused', /does not allow/], ['unreadable', /cannot be read/],
                 ['full', /storage .* is full/]];
  for (const [kind, why] of cases) {
    await open(`?storage=${kind}`);
    await ok('set Money int 77');
    await until(`with storage ${kind} the notice shows`, async () => why.test(await notice()) &&
      /Progress is not being saved/.test(await notice()), 5);
    const f0 = (await frameStats()).frames;
    await page.waitForTimeout(500);
    check((await frameStats()).frames > f0 + 5, `with storage ${kind} the game plays on: "${await notice()}"`);
    if (kind === 'full') break;
    // What this game played is not written over the save it could not load or store.
    await open();
    check((await money()) === kept, `after storage ${kind} the save still holds ${kept}`);
  }
  // The storage comes back: the next try stores everything and the notice says so.
  await page.evaluate(() => { window.storageFull = false; });
  await until('the notice clears once a copy succeeds', async () => /Saving works again/.test(await notice()), 8);
  await open();
  check((await money()) === 77, 'what was played while the storage was full is kept');
} catch (e) {
  console.log('FAIL', e.message);
  failures++;
} finally {
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
check(consoleLines.length === 0, `no warnings or errors in the console${consoleLines.length ? ':\n  ' + consoleLines.join('\n  ') : ''}`);
console.log('figures', JSON.stringify(figures));
process.exit(failures ? 1 : 0);
