// The browser tests of the page: headless Chromium as a phone (360x740 CSS pixels at device
// scale 3, touch), the page served from 127.0.0.1 as from any static host. It taps from home
// through stage selection into stage 1, the first touch starting the sound and the back key
// (the browser's back, Escape) stepping back on the way; checks a screenshot of the run and its
// steering hint, which names no keys on a phone; hides the page mid-run (another tab in front),
// which pauses the game and stores its data; lets the bot play (?autoplay=1&seed=1) until it
// completes a stage; reloads and finds that stage completed; starts the page again with the
// server gone, from the offline copy; and fails on any console error or failed request. It
// prints and saves (BUILD/web-figures.json) the download size, the times to the first frame and
// to an interactive home screen, and the frame times of play.
//   node tools/web/test/web-test.mjs [BUILD_DIR]       (default build/web; the page in BUILD/page)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.argv[2] ?? path.join(here, '../../../build/web'));
const pageDir = path.join(buildDir, 'page');
const viewport = { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const stepTimeoutMs = 60_000;
const botTimeoutMs = 240_000;

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) ++passed;
  else ++failed;
  console.log(`web-test: ${name} ${ok ? 'ok' : 'FAILED'}${detail ? `: ${detail}` : ''}`);
  return ok;
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? v[Math.floor(v.length / 2)] : NaN;
};

// The page's own report (PageTimes.cpp): the view on screen, its buttons, its times.
async function probe(page, withTimes = false) {
  return JSON.parse(await page.evaluate((t) => UTF8ToString(Module._curveway_probe(t ? 1 : 0)), withTimes));
}

// Headless Chromium lets every page start its sound at once, whatever its autoplay flag says;
// a phone's browser holds it until the first touch. The test holds it as a phone would (the
// context suspended before any touch), so that the touch has something to start.
async function holdSoundAsAPhone(page) {
  return page.evaluate(async () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return 'none';
    await context.suspend();
    return context.state;
  });
}

const soundState = (page) => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext
  ? Module.SDL2.audioContext.state : 'none'));

// What IndexedDB holds of the data folder's file `name`, as text (pre.js mounts /data there;
// IDBFS names the database for the folder and keeps each file under its path).
async function storedFile(page, name) {
  return page.evaluate((name) => new Promise((resolve) => {
    const open = indexedDB.open('/data');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      try {
        const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/' + name);
        get.onerror = () => resolve(null);
        get.onsuccess = () => resolve(get.result && get.result.contents
          ? new TextDecoder().decode(get.result.contents) : null);
      } catch (e) {
        resolve(`unreadable: ${e}`);
      }
    };
  }), name);
}

// Waits until the page's report passes `test`; returns it, or null on time-out.
async function waitFor(page, test, timeoutMs = stepTimeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const state = await page.evaluate(() => (typeof Module !== 'undefined' && Module.calledRun
      ? UTF8ToString(Module._curveway_probe(0)) : null));
    if (state) {
      const s = JSON.parse(state);
      if (test(s)) return s;
    }
    await sleep(50);
  }
  return null;
}

// A button's place in the drawing buffer (origin bottom left) as CSS pixels of the page.
async function tap(page, state, point) {
  const css = await page.evaluate(() => [window.innerWidth, window.innerHeight]);
  const x = (point[0] / state.width) * css[0];
  const y = ((state.height - point[1]) / state.height) * css[1];
  await page.touchscreen.tap(x, y);
}

function sizeOf(file) {
  const raw = fs.readFileSync(path.join(pageDir, file));
  return { raw: raw.length, gzip: zlib.gzipSync(raw, { level: 9 }).length };
}

const mb = (n) => (n / 1e6).toFixed(2);

// Samples a PNG (the page decodes it) in boxes given as fractions of the picture: the mean
// colour of each box and the number of distinct colours over the whole picture.
async function samplePicture(page, file, boxes) {
  const data = fs.readFileSync(file).toString('base64');
  return page.evaluate(async (png, boxes) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const all = g.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    for (let i = 0; i < all.length; i += 4 * 97) colours.add((all[i] << 16) | (all[i + 1] << 8) | all[i + 2]);
    const means = {};
    for (const [name, [x0, y0, x1, y1]] of Object.entries(boxes)) {
      const px = g.getImageData(Math.round(x0 * image.width), Math.round(y0 * image.height),
        Math.max(1, Math.round((x1 - x0) * image.width)), Math.max(1, Math.round((y1 - y0) * image.height))).data;
      const sum = [0, 0, 0];
      for (let i = 0; i < px.length; i += 4) for (let c = 0; c < 3; ++c) sum[c] += px[i + c];
      means[name] = sum.map((s) => Math.round(s / (px.length / 4)));
    }
    return { colours: colours.size, means, width: image.width, height: image.height };
  }, data, boxes);
}

// The median time between the page's animation frames over five seconds.
async function frameIntervalMedian(page) {
  const intervals = await page.evaluate(() => new Promise((resolve) => {
    const out = [];
    let last = 0;
    const end = performance.now() + 5000;
    const tick = (t) => {
      if (last) out.push(t - last);
      last = t;
      if (t < end) requestAnimationFrame(tick);
      else resolve(out);
    };
    requestAnimationFrame(tick);
  }));
  return median(intervals);
}

let server = await serve(pageDir, 0);
const origin = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'curveway-web-test-'));
const args = [
  '--headless=new', '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--autoplay-policy=no-user-gesture-required',
];
if (process.getuid?.() === 0) args.push('--no-sandbox');
let browser = await puppeteer.launch({
  executablePath: findChromium(), headless: true, args, userDataDir: profile, defaultViewport: viewport,
});

const figures = { download: {} };
const consoleErrors = [];
async function openPage(query = '') {
  const page = await browser.newPage();
  page.on('console', (m) => {
    if (m.type() === 'error') consoleErrors.push(m.text());
    if (process.env.CURVEWAY_WEB_TEST_VERBOSE) console.log(`  console.${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => consoleErrors.push(String(e)));
  page.on('requestfailed', (r) => consoleErrors.push(`request failed: ${r.url()}`));
  await page.goto(origin + query);
  return page;
}

try {
  for (const f of ['curveway.wasm', 'curveway.data', 'curveway.js']) figures.download[f] = sizeOf(f);
  const total = Object.values(figures.download).reduce((a, s) => ({ raw: a.raw + s.raw, gzip: a.gzip + s.gzip }),
    { raw: 0, gzip: 0 });
  figures.download.total = total;
  console.log(`web-test: download ${mb(total.raw)} MB, ${mb(total.gzip)} MB gzip-compressed (` +
    Object.entries(figures.download).filter(([k]) => k !== 'total')
      .map(([k, s]) => `${k} ${mb(s.raw)}/${mb(s.gzip)}`).join(', ') + ')');

  // ---- A first visit: home, then by touch through stage selection into stage 1 (seeded, so the
  // stage's sky and traffic are the same every time), stepping back on the way.
  let page = await openPage('?seed=1');
  const home = await waitFor(page, (s) => s.view === 'Home' && s.homePlay);
  if (check('home screen shows', !!home)) {
    // The page's own clock (performance.now(), from navigation start), to the end of the frame.
    figures.firstFrameMs = home.firstFrameAt;
    figures.interactiveHomeMs = home.homeAt;
    console.log(`web-test: first frame ${figures.firstFrameMs.toFixed(0)} ms, interactive home ` +
      `${figures.interactiveHomeMs.toFixed(0)} ms after navigation start (the first visit, in a browser just started)`);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight,
        scroll: document.scrollingElement.scrollHeight <= innerHeight };
    });
    figures.drawingBuffer = `${canvas.w}x${canvas.h}`;
    // The page as the phone shows it, one picture pixel per CSS pixel (the README's docs/web.png).
    await page.screenshot({ path: path.join(buildDir, 'home.png'), clip: { x: 0, y: 0, width: 360, height: 740, scale: 1 / 3 } });
    check('canvas fills the phone at pixel ratio 2 at most', canvas.cssW === 360 && canvas.cssH === 740 &&
      canvas.w <= 720 && canvas.h <= 1480 && canvas.w >= 360 && canvas.scroll, JSON.stringify(canvas));

    const held = await holdSoundAsAPhone(page);
    await tap(page, home, home.homePlay);
    let stage = await waitFor(page, (s) => s.view === 'Stage' && s.nextStage);
    const started = await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 })
      .then(() => true, () => false);
    check('the first touch starts the sound', held === 'suspended' && started,
      `before the touch ${held}, after it ${await soundState(page)}`);

    // The back key (the phone's back, here the browser's history back, and Escape): from stage
    // selection to home, from home to the quit question, and from the question back home.
    if (check('a tap on play opens stage selection', !!stage, stage ? `next stage ${stage.nextStageId}` : '')) {
      const backSteps = [
        { from: 'Stage', press: 'browser back', to: (s) => s.view === 'Home' && s.homePlay },
        { from: 'Home', press: 'Escape', to: (s) => s.view === 'Question' },
        { from: 'Question', press: 'browser back', to: (s) => s.view === 'Home' && s.homePlay },
      ];
      const seen = [];
      for (const step of backSteps) {
        if (step.press === 'Escape') await page.keyboard.press('Escape');
        else await page.evaluate(() => history.back());
        const after = await waitFor(page, step.to, 10_000);
        seen.push(`${step.from} --${step.press}--> ${after ? after.view : 'nothing'}`);
        if (!after) break;
      }
      check('the back key steps back: stage selection to home, home to the quit question, the question away',
        seen.length === backSteps.length && !seen.some((l) => l.endsWith('nothing')), seen.join(', '));
      const again = await waitFor(page, (s) => s.view === 'Home' && s.homePlay);
      if (again) {
        await tap(page, again, again.homePlay);
        stage = await waitFor(page, (s) => s.view === 'Stage' && s.nextStage);
      }
    }
    if (stage) {
      figures.firstStageId = stage.nextStageId;
      await tap(page, stage, stage.nextStage);
      const start = await waitFor(page, (s) => s.view === 'StartPopup' && s.startPlay);
      if (check('a tap on the stage opens its start popup', !!start)) {
        await tap(page, start, start.startPlay);
        const play = await waitFor(page, (s) => s.view === 'Play');
        if (check('a tap on play starts stage 1', !!play)) {
          // Early in the run: nobody steers, and the traffic of seed 1 ends it after a few seconds.
          await sleep(1200);
          const shot = path.join(buildDir, 'play.png');
          await page.screenshot({ path: shot });
          const during = await probe(page);
          check('the run is still on when the screenshot is taken', during.view === 'Play');
          check('the steering hint on the phone says to drag and names no keys', during.keysHint === false,
            `keys line ${during.keysHint === undefined ? 'not found' : during.keysHint ? 'shown' : 'hidden'}`);
          // The sky at the top (its colour is the stage's), the road's dark grey asphalt below the
          // player's car, the car's red back in the lower middle.
          const p = await samplePicture(page, shot, {
            sky: [0.05, 0.02, 0.2, 0.1], road: [0.3, 0.84, 0.6, 0.9], car: [0.35, 0.68, 0.65, 0.72],
          });
          const sum = (c) => c[0] + c[1] + c[2];
          const [rr, rg, rb] = p.means.road;
          const [cr, cg, cb] = p.means.car;
          const asphalt = Math.max(rr, rg, rb) - Math.min(rr, rg, rb) < 35 && Math.max(rr, rg, rb) < 140;
          const skyApart = p.means.sky.some((c, i) => Math.abs(c - p.means.road[i]) > 15);
          check('the screenshot of the run is a picture of the road and the car',
            p.colours > 40 && skyApart && asphalt && cr > cg + 60 && cr > cb + 60 && cr > 120,
            `${p.width}x${p.height}, ${p.colours} colours, means ${JSON.stringify(p.means)}, saved ${shot}`);

          // Another tab in front hides the page, as leaving it does on a phone: the game pauses at
          // once (the desktop's focus loss) and what the data folder holds is stored; in front
          // again, the run goes on. A file the game knows nothing of stands for unsaved data: no
          // turn of background work flushes it, only the hiding.
          await page.evaluate(() => FS.writeFile('/data/web-test-unsaved', 'written before the page was hidden'));
          const storedBefore = await storedFile(page, 'web-test-unsaved');
          const other = await browser.newPage();
          await other.bringToFront();
          const hidden = await page.evaluate(() => document.visibilityState);
          const whileHidden = await probe(page);
          await page.evaluate(() => Module.curvewayStored());
          const stored = await storedFile(page, 'web-test-unsaved');
          await page.bringToFront();
          await other.close();
          const back = await waitFor(page, (s) => !s.paused && s.clock > whileHidden.clock + 0.2, 10_000);
          check('a hidden page pauses the game and stores its data; in front again the run goes on',
            hidden === 'hidden' && whileHidden.paused === true && storedBefore === null &&
              stored === 'written before the page was hidden' &&
              !!back && back.view === 'Play',
            `page ${hidden}, paused ${whileHidden.paused}, stored ${JSON.stringify(storedBefore)} before, ` +
              `${JSON.stringify(stored)} after, then ` +
              (back ? `${back.view}, clock ${whileHidden.clock.toFixed(2)} s -> ${back.clock.toFixed(2)} s` : 'still paused'));
        }
      }
    }
  }
  await page.close();

  // ---- The bot plays until it completes a stage; the frame times of its play are measured.
  page = await openPage('?autoplay=1&seed=1');
  const playing = await waitFor(page, (s) => s.view === 'Play', stepTimeoutMs);
  if (check('the bot starts a run', !!playing)) {
    figures.frameIntervalMedianMs = await frameIntervalMedian(page);
    const times = await probe(page, true);
    figures.frameStepMedianMs = median(times.frameMs);
    console.log(`web-test: play under SwiftShader: median frame ${figures.frameIntervalMedianMs.toFixed(1)} ms ` +
      `(${(1000 / figures.frameIntervalMedianMs).toFixed(0)} fps), of which the game's step ` +
      `${figures.frameStepMedianMs.toFixed(1)} ms`);
  }
  const won = await waitFor(page, (s) => s.view === 'End' && s.endWin, botTimeoutMs);
  if (check('the bot completes a stage', !!won)) {
    const times = await probe(page, true);
    figures.betweenFrames = { turns: times.betweenTurns, maxMs: times.betweenMax, medianMs: median(times.betweenMs),
      totalMs: times.betweenTotal };
    console.log(`web-test: background work between frames: ${times.betweenTurns} turns, median ` +
      `${figures.betweenFrames.medianMs.toFixed(2)} ms, longest ${times.betweenMax.toFixed(1)} ms`);
  }
  // Whatever the end screen's frame wrote is flushed by the next turn; wait for it to settle.
  await sleep(1000);
  await page.evaluate(() => Module.curvewayStored());
  await page.close();

  // ---- Reloaded, the page remembers: stage selection offers the stage after the one completed.
  page = await openPage();
  const again = await waitFor(page, (s) => s.view === 'Home' && s.homePlay);
  if (again) {
    figures.reload = { firstFrameMs: again.firstFrameAt, interactiveHomeMs: again.homeAt };
    console.log(`web-test: reloaded: first frame ${again.firstFrameAt.toFixed(0)} ms, interactive home ` +
      `${again.homeAt.toFixed(0)} ms after navigation start`);
    await tap(page, again, again.homePlay);
    const stage = await waitFor(page, (s) => s.view === 'Stage' && s.nextStage);
    check('after a reload the completed stage stays completed', !!stage && stage.nextStageId !== figures.firstStageId,
      stage ? `next stage was ${figures.firstStageId}, now ${stage.nextStageId}` : 'no stage selection');
  } else {
    check('after a reload the home screen shows', false);
  }
  await page.close();

  // ---- The same play drawn at one pixel per CSS pixel, for comparison.
  page = await openPage('?autoplay=1&seed=1&pixelratio=1');
  if (await waitFor(page, (s) => s.view === 'Play' && s.width === viewport.width)) {
    figures.frameIntervalMedianMsAtRatio1 = await frameIntervalMedian(page);
    console.log(`web-test: the same at 360x740 drawing pixels: median frame ` +
      `${figures.frameIntervalMedianMsAtRatio1.toFixed(1)} ms (${(1000 / figures.frameIntervalMedianMsAtRatio1).toFixed(0)} fps)`);
  }
  await page.close();
  // ---- Offline: once loaded, the page starts from its offline copy with the server gone.
  page = await openPage('?seed=1');
  const copied = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const cached = await (await caches.open('curveway')).keys();
    return { controlled: !!navigator.serviceWorker.controller, files: cached.map((r) => new URL(r.url).pathname) };
  });
  await page.close();
  const port = server.address().port;
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  page = await openPage('?seed=1');
  const offline = await waitFor(page, (s) => s.view === 'Home' && s.homePlay);
  check('with the server gone the page starts from its offline copy', copied.controlled && !!offline,
    `${copied.files.length} files kept (${copied.files.join(' ')}); home ${offline ? 'shown' : 'not shown'}`);
  await page.close();
  server = await serve(pageDir, port);

  check('no console error', consoleErrors.length === 0, consoleErrors.slice(0, 5).join(' | '));
} catch (e) {
  check('the test ran', false, e.stack ?? String(e));
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

fs.writeFileSync(path.join(buildDir, 'web-figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
