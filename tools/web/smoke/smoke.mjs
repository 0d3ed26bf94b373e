// Opens the smoke page in the system's headless Chromium as a phone would (360x740 at 3x, touch),
// served from 127.0.0.1, and checks it: no console error, the program's own checks passed, a tap
// reaches it, and the canvas shows its clear colour and triangle. Saves a screenshot.
//   node tools/web/smoke/smoke.mjs BUILD_DIR [SCREENSHOT.png]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const buildDir = path.resolve(process.argv[2] ?? 'build/web-smoke');
const screenshot = path.resolve(process.argv[3] ?? path.join(buildDir, 'smoke.png'));
const page_ = 'smoke.html';
const timeoutMs = 60_000;

// The colours smoke.cpp draws, as 8-bit RGB.
const clear = [26, 128, 153];
const triangle = [255, 153, 26];

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// The build folder over http on a free loopback port; nothing else is served.
function serve(root) {
  const server = http.createServer((req, res) => {
    const file = path.join(root, path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const results = [];
function check(name, ok, detail = '') {
  results.push(ok);
  console.log(`smoke.mjs: ${name} ${ok ? 'ok' : 'FAILED'}${detail ? `: ${detail}` : ''}`);
}

const server = await serve(buildDir);
const args = [
  '--headless=new', '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--disable-quic',
  // WebGL 2 without a GPU: ANGLE over SwiftShader, which Chromium now only allows when asked.
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  // The page's AudioContext starts running, so the audio check does not wait for a gesture.
  '--autoplay-policy=no-user-gesture-required',
];
if (process.getuid?.() === 0) args.push('--no-sandbox'); // Chromium refuses to start as root otherwise
const browser = await puppeteer.launch({
  executablePath: findChromium(),
  headless: true,
  args,
  defaultViewport: { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
});

try {
  const page = await browser.newPage();
  const lines = [];
  const errors = [];
  const waiters = [];
  const seen = (text) => {
    lines.push(text);
    for (const w of waiters) if (w.test(text)) w.resolve(text);
  };
  const waitFor = (pattern) =>
    new Promise((resolve, reject) => {
      const found = lines.find((l) => pattern.test(l));
      if (found) return resolve(found);
      const timer = setTimeout(() => reject(new Error(`no line matching ${pattern} in ${timeoutMs} ms`)), timeoutMs);
      waiters.push({ test: (t) => pattern.test(t), resolve: (t) => (clearTimeout(timer), resolve(t)) });
    });
  page.on('console', (msg) => {
    const text = msg.text();
    console.log(`  page ${msg.type()}: ${text}`);
    if (msg.type() === 'error') errors.push(text);
    seen(text);
  });
  page.on('pageerror', (err) => {
    console.log(`  page exception: ${err.message}`);
    errors.push(err.message);
  });
  page.on('requestfailed', (req) => errors.push(`request failed: ${req.url()}`));

  const { port } = server.address();
  await page.goto(`http://127.0.0.1:${port}/${page_}`, { waitUntil: 'load', timeout: timeoutMs });
  const summary = await waitFor(/^smoke: \d+ passed, \d+ failed$/);
  check('program checks', /, 0 failed$/.test(summary), summary.replace('smoke: ', ''));
  await waitFor(/^smoke: ready$/);

  await page.touchscreen.tap(180, 370);
  const finger = await waitFor(/^smoke: finger down/).catch((e) => e.message);
  check('tap reaches SDL as a finger', finger.startsWith('smoke: finger down at 0.5'), finger);

  await page.screenshot({ path: screenshot });
  const png = fs.readFileSync(screenshot).toString('base64');
  // The browser decodes its own screenshot: share of pixels of each drawn colour.
  const share = await page.evaluate(
    async (b64, colours) => {
      const img = new Image();
      img.src = `data:image/png;base64,${b64}`;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, c.width, c.height).data;
      const counts = colours.map(() => 0);
      for (let i = 0; i < d.length; i += 4) {
        colours.forEach((col, k) => {
          if (Math.abs(d[i] - col[0]) <= 3 && Math.abs(d[i + 1] - col[1]) <= 3 && Math.abs(d[i + 2] - col[2]) <= 3) counts[k]++;
        });
      }
      return { size: `${c.width}x${c.height}`, parts: counts.map((n) => n / (d.length / 4)) };
    },
    png,
    [clear, triangle],
  );
  const [clearShare, triangleShare] = share.parts;
  check('canvas shows the clear colour and the triangle',
    clearShare > 0.5 && triangleShare > 0.05 && clearShare + triangleShare > 0.99,
    `${share.size}, clear ${(clearShare * 100).toFixed(1)}%, triangle ${(triangleShare * 100).toFixed(1)}%`);
  check('no console error', errors.length === 0, errors.join(' | '));
  console.log(`smoke.mjs: screenshot ${screenshot}`);
} catch (e) {
  check('page run', false, e.message);
} finally {
  await browser.close();
  server.close();
}

const failed = results.filter((ok) => !ok).length;
console.log(`browser: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
