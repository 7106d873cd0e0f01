// Opens the browser build in headless Chromium at a desktop and a phone size and checks it.
//   node tests/web/run.mjs [--dist DIR] [--update] [--only desktop|phone]
// The app in DIR/build-info.json picks the checks (scenarios/<app>.mjs), which may also
// name the page address's query (`export const query = '?scene=UIDemo'`) and what to wait
// for before the common checks (`export async function ready(t)`). Each viewport gets a
// fresh browser context (empty storage). Files that build-info.json lists as late must be
// fetched only after the first frame, and the page must say they are in place before its
// picture is taken. Screenshots are compared with reference/<app>-<viewport>.png; --update
// rewrites them. On a mismatch the actual picture and a difference picture go to
// build/web-test/.
// Prints the bytes fetched (raw and gzipped, per file; before the first frame and in all),
// the time from navigation to the first drawn frame and until the late files were in
// place, and closes with "N passed, N failed"; exits non-zero on any failure.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';
import { startServer } from '../../web/serve.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const ROOT = resolve(HERE, '../..');
const FIRST_FRAME_TIMEOUT_MS = 30000;
const STEP_TIMEOUT_MS = 10000;
// A pixel differs when any channel is off by more than this; a picture matches when at most
// this share of its pixels differ (text anti-aliasing may vary between GPU back ends).
const CHANNEL_TOLERANCE = 24;
const PIXEL_SHARE_TOLERANCE = 0.005;
// How the engine's log writes an error (and SDL_Log's own form).
const ERROR_LOG_LINE = /^(error|ERROR):/;

const VIEWPORTS = [
  { name: 'desktop', viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
  { name: 'phone', viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
];

function parseArgs(argv) {
  const args = { dist: join(ROOT, 'web-dist'), update: false, only: null };
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--dist') args.dist = resolve(argv[++i]);
    else if (argv[i] === '--update') args.update = true;
    else if (argv[i] === '--only') args.only = argv[++i];
    else throw new Error(`unknown argument ${argv[i]}`);
  }
  return args;
}

function chromiumPath() {
  if (process.env.PLAYWRIGHT_CHROMIUM) return process.env.PLAYWRIGHT_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('no chromium on PATH (apt-get install chromium) and PLAYWRIGHT_CHROMIUM unset');
}

// Results: every check is named, runs once, and a failure never stops the others.
class Results {
  constructor() {
    this.passed = 0;
    this.failed = 0;
  }

  async check(name, fn) {
    try {
      const note = await fn();
      this.passed++;
      console.log(`  ok    ${name}${note ? ` (${note})` : ''}`);
      return true;
    } catch (e) {
      this.failed++;
      console.log(`  FAIL  ${name}: ${e && e.message ? e.message : e}`);
      return false;
    }
  }
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// Helpers handed to a scenario for one page.
function pageTools(page, vp, args, app, outDir) {
  const tools = {
    page,
    vp,
    dpr: vp.deviceScaleFactor,
    expect,

    // Waits until the app has drawn `count` more frames than now (or aborted).
    async frames(count = 2) {
      const start = await page.evaluate(() => window.pairfallFrames | 0);
      await page.waitForFunction((n) => (window.pairfallFrames | 0) >= n || window.pairfallError, start + count, {
        timeout: STEP_TIMEOUT_MS,
      });
      const error = await page.evaluate(() => window.pairfallError);
      expect(!error, `the app aborted: ${error}`);
    },

    async waitFor(fn, arg) {
      await page.waitForFunction(fn, arg, { timeout: STEP_TIMEOUT_MS });
    },

    // A tap in CSS pixels: a touch on the phone, a mouse click on the desktop.
    async tap(x, y) {
      if (vp.hasTouch) await page.touchscreen.tap(x, y);
      else await page.mouse.click(x, y);
    },

    async screenshot() {
      return PNG.sync.read(await page.screenshot({ type: 'png' }));
    },

    // The colour of one screenshot pixel at a CSS position.
    pixel(png, x, y) {
      const px = Math.floor(x * vp.deviceScaleFactor);
      const py = Math.floor(y * vp.deviceScaleFactor);
      const i = (py * png.width + px) * 4;
      return [png.data[i], png.data[i + 1], png.data[i + 2]];
    },

    // Compares a screenshot with reference/<app>-<viewport>[-<label>].png.
    async matchesReference(label = '') {
      const name = `${app}-${vp.name}${label ? `-${label}` : ''}.png`;
      const refPath = join(HERE, 'reference', name);
      const actual = await tools.screenshot();
      if (args.update || !existsSync(refPath)) {
        mkdirSync(dirname(refPath), { recursive: true });
        writeFileSync(refPath, PNG.sync.write(actual));
        return `${args.update ? 'updated' : 'created'} ${name}`;
      }
      const ref = PNG.sync.read(readFileSync(refPath));
      const save = () => {
        mkdirSync(outDir, { recursive: true });
        writeFileSync(join(outDir, name), PNG.sync.write(actual));
      };
      if (ref.width !== actual.width || ref.height !== actual.height) {
        save();
        throw new Error(`size ${actual.width}x${actual.height}, reference ${ref.width}x${ref.height}`);
      }
      const diff = new PNG({ width: ref.width, height: ref.height });
      let differing = 0;
      for (let i = 0; i < ref.data.length; i += 4) {
        const d = Math.max(
          Math.abs(ref.data[i] - actual.data[i]),
          Math.abs(ref.data[i + 1] - actual.data[i + 1]),
          Math.abs(ref.data[i + 2] - actual.data[i + 2]),
        );
        const off = d > CHANNEL_TOLERANCE;
        if (off) differing++;
        diff.data[i] = off ? 255 : actual.data[i] >> 2;
        diff.data[i + 1] = off ? 0 : actual.data[i + 1] >> 2;
        diff.data[i + 2] = off ? 0 : actual.data[i + 2] >> 2;
        diff.data[i + 3] = 255;
      }
      const share = differing / (ref.width * ref.height);
      if (share > PIXEL_SHARE_TOLERANCE) {
        save();
        mkdirSync(outDir, { recursive: true });
        writeFileSync(join(outDir, name.replace(/\.png$/, '-diff.png')), PNG.sync.write(diff));
        throw new Error(`${(100 * share).toFixed(2)}% of pixels differ from ${name}; see ${outDir}`);
      }
      return `${(100 * share).toFixed(3)}% of pixels differ`;
    },
  };
  return tools;
}

function kib(bytes) {
  return `${(bytes / 1024).toFixed(1)} KiB`;
}

async function runViewport(browser, url, vp, scenario, results, args, info, outDir) {
  const app = info.app;
  const late = new Set((info.late || []).map((name) => `/${name}`));
  console.log(`${vp.name} ${vp.viewport.width}x${vp.viewport.height} @${vp.deviceScaleFactor}x${vp.isMobile ? ' mobile touch' : ''}`);
  const context = await browser.newContext({
    viewport: vp.viewport,
    deviceScaleFactor: vp.deviceScaleFactor,
    isMobile: vp.isMobile,
    hasTouch: vp.hasTouch,
  });
  const page = await context.newPage();
  const fetched = new Map();
  let counting = true;
  const pending = [];
  // When each file was asked for, in milliseconds since 1970 (the browser's own record).
  const requestedAt = new Map();
  page.on('requestfinished', (request) => {
    if (counting) requestedAt.set(new URL(request.url()).pathname, request.timing().startTime);
  });
  page.on('response', (response) => {
    if (!counting) return;
    pending.push(
      response.body().then(
        (body) => fetched.set(new URL(response.url()).pathname, { raw: body.length, gzip: gzipSync(body, { level: 9 }).length }),
        () => {},
      ),
    );
  });
  // The browser's own errors, uncaught exceptions and the game's error log lines fail the
  // page; every console line is kept in build/web-test/<app>-<viewport>.log.
  const problems = [];
  const consoleLines = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    consoleLines.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error' || ERROR_LOG_LINE.test(m.text())) problems.push(`console: ${m.text()}`);
  });

  const tools = pageTools(page, vp, args, app, outDir);
  const figures = {};
  const address = url + (scenario.query || '');
  const started = await results.check('draws a first frame', async () => {
    await page.goto(address, { waitUntil: 'load' });
    await page.waitForFunction(() => window.pairfallFrames > 0 || window.pairfallError, null, {
      timeout: FIRST_FRAME_TIMEOUT_MS,
    });
    const state = await page.evaluate(() => ({ error: window.pairfallError, first: window.pairfallFirstFrameMs }));
    expect(!state.error, `the app aborted: ${state.error}`);
    expect(typeof state.first === 'number', 'window.pairfallFirstFrameMs not set');
    figures.firstFrameMs = state.first;
    await tools.frames(3);
    return `${state.first.toFixed(0)} ms after navigation`;
  });
  if (started && late.size > 0) {
    await results.check('fetches the late packages after the first frame', async () => {
      await page.waitForFunction(() => window.pairfallLateFiles !== 'loading', null, { timeout: FIRST_FRAME_TIMEOUT_MS });
      const state = await page.evaluate(() => ({ files: window.pairfallLateFiles, ms: window.pairfallLateMs }));
      expect(state.files === 'ready', `window.pairfallLateFiles is ${state.files}`);
      figures.lateMs = state.ms;
      await tools.frames(2);
      await Promise.all(pending);
      const origin = await page.evaluate(() => performance.timeOrigin);
      for (const path of late) {
        expect(requestedAt.has(path), `${path} was never fetched`);
        const at = requestedAt.get(path) - origin;
        expect(at >= figures.firstFrameMs, `${path} asked for at ${at.toFixed(0)} ms, before the first frame`);
      }
      return `all in place ${state.ms.toFixed(0)} ms after navigation`;
    });
  }
  if (started && scenario.ready) await results.check('reaches the state the checks start from', () => scenario.ready(tools));
  await Promise.all(pending);
  counting = false;
  figures.fetched = fetched;
  figures.late = late;

  if (started) {
    await results.check('the canvas covers the page at the device pixel ratio', async () => {
      const c = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        return { w: canvas.width, h: canvas.height, cssW: box.width, cssH: box.height };
      });
      const { width, height } = vp.viewport;
      const dpr = vp.deviceScaleFactor;
      expect(c.cssW === width && c.cssH === height, `canvas shown at ${c.cssW}x${c.cssH}, page ${width}x${height}`);
      expect(c.w === width * dpr && c.h === height * dpr, `drawing buffer ${c.w}x${c.h}, expected ${width * dpr}x${height * dpr}`);
      return `${c.w}x${c.h}`;
    });
    await results.check('looks like its reference picture', () => tools.matchesReference());
    for (const [name, fn] of scenario.checks(tools)) await results.check(name, fn);
  }
  await results.check('no errors on the page', async () => {
    expect(problems.length === 0, problems.join(' | '));
  });
  if (started) {
    // A second visit: files come from the browser's cache, code is compiled already.
    await page.goto(address, { waitUntil: 'load' });
    await page.waitForFunction(() => window.pairfallFrames > 0 || window.pairfallError, null, {
      timeout: FIRST_FRAME_TIMEOUT_MS,
    });
    figures.reloadFirstFrameMs = await page.evaluate(() => window.pairfallFirstFrameMs);
  }
  await context.close();
  mkdirSync(outDir, { recursive: true });
  writeFileSync(join(outDir, `${app}-${vp.name}.log`), consoleLines.join('\n') + '\n');
  return figures;
}

function printFigures(vp, figures) {
  if (!figures.fetched) return;
  const sum = { first: { raw: 0, gzip: 0 }, all: { raw: 0, gzip: 0 } };
  console.log(`  transfer (${vp.name}, first visit):`);
  for (const [path, size] of [...figures.fetched].sort()) {
    const isLate = figures.late.has(path);
    for (const part of isLate ? ['all'] : ['first', 'all']) {
      sum[part].raw += size.raw;
      sum[part].gzip += size.gzip;
    }
    const note = isLate ? ' (after the first frame)' : '';
    console.log(`    ${path.padEnd(24)} ${kib(size.raw).padStart(12)} raw ${kib(size.gzip).padStart(12)} gzipped${note}`);
  }
  const line = (label, s) =>
    console.log(`    ${label.padEnd(24)} ${kib(s.raw).padStart(12)} raw ${kib(s.gzip).padStart(12)} gzipped (${(s.gzip / 1e6).toFixed(2)} MB)`);
  if (figures.late.size > 0) line('before the first frame', sum.first);
  line('total', sum.all);
  if (figures.firstFrameMs !== undefined) {
    const again = figures.reloadFirstFrameMs !== undefined ? `, ${figures.reloadFirstFrameMs.toFixed(0)} ms on a reload` : '';
    console.log(`  first frame: ${figures.firstFrameMs.toFixed(0)} ms after navigation${again}`);
  }
  if (figures.lateMs !== undefined) console.log(`  late packages in place: ${figures.lateMs.toFixed(0)} ms after navigation`);
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const info = JSON.parse(readFileSync(join(args.dist, 'build-info.json'), 'utf8'));
  const app = info.app;
  const scenario = await import(`./scenarios/${app}.mjs`);
  const outDir = join(ROOT, 'build', 'web-test');
  const results = new Results();
  const { server, url } = await startServer(args.dist, 0);
  const launchArgs = [
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    // WebGL without a GPU, through SwiftShader.
    '--enable-unsafe-swiftshader',
    '--use-angle=swiftshader',
  ];
  if (process.getuid && process.getuid() === 0) launchArgs.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: launchArgs });
  console.log(`${app} build from ${args.dist}, served at ${url}, ${browser.version()}`);
  try {
    // A player's browser has its GPU process running already; start it here too, so the
    // first-frame time is the page's own.
    const warm = await browser.newPage();
    await warm.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl');
      if (gl) gl.clear(gl.COLOR_BUFFER_BIT);
    });
    await warm.close();
    for (const vp of VIEWPORTS) {
      if (args.only && vp.name !== args.only) continue;
      const figures = await runViewport(browser, url, vp, scenario, results, args, info, outDir);
      printFigures(vp, figures);
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${results.passed} passed, ${results.failed} failed`);
  process.exitCode = results.failed === 0 ? 0 : 1;
}

main().catch((e) => {
  console.error(e);
  console.log('0 passed, 1 failed');
  process.exitCode = 1;
});
