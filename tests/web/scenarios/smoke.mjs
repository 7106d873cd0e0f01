// Checks of the smoke page (web/smoke/): layout at the page's size and pixel ratio, the
// mobile flag, a tap outside and inside the box, the tap count kept across a reload, and an
// unusable store moved aside.
const PALETTE = [
  [231, 76, 60],
  [46, 204, 113],
  [52, 152, 219],
];
const VAULT_KEY = 'pairfall/prefs.json';
const COLOUR_TOLERANCE = 8;

const state = (t) => t.page.evaluate(() => window.pairfallSmoke);

function sameColour(a, b) {
  return a.every((v, i) => Math.abs(v - b[i]) <= COLOUR_TOLERANCE);
}

async function boxColour(t) {
  const { width, height } = t.vp.viewport;
  return t.pixel(await t.screenshot(), width / 2, height / 2);
}

async function reloadAndWait(t) {
  await t.page.reload({ waitUntil: 'load' });
  await t.waitFor(() => window.pairfallFrames > 2 || window.pairfallError);
  await t.frames(1);
}

export function checks(t) {
  const { expect } = t;
  const { width, height } = t.vp.viewport;
  return [
    ['fills the page at the device pixel ratio', async () => {
      const s = await state(t);
      expect(s.width === width && s.height === height, `window ${s.width}x${s.height}, page ${width}x${height}`);
      expect(s.pixelWidth === width * t.dpr && s.pixelHeight === height * t.dpr,
        `drawing buffer ${s.pixelWidth}x${s.pixelHeight}, expected ${width * t.dpr}x${height * t.dpr}`);
      return `${s.pixelWidth}x${s.pixelHeight} pixels`;
    }],
    ['reports the mobile flag', async () => {
      const s = await state(t);
      expect(s.mobile === t.vp.isMobile, `mobile ${s.mobile}, expected ${t.vp.isMobile}`);
    }],
    ['opens audio and loads the click', async () => {
      const s = await state(t);
      expect(s.audio, 'Mix_OpenAudio failed');
    }],
    ['a tap outside the box changes nothing', async () => {
      await t.tap(10, height - 10);
      await t.frames(3);
      const s = await state(t);
      expect(s.taps === 0, `taps ${s.taps}`);
      const c = await boxColour(t);
      expect(sameColour(c, PALETTE[0]), `box is ${c}, expected ${PALETTE[0]}`);
    }],
    ['a tap on the box counts once and changes its colour', async () => {
      await t.tap(width / 2, height / 2);
      await t.waitFor(() => window.pairfallSmoke && window.pairfallSmoke.taps > 0);
      await t.frames(3);
      const s = await state(t);
      expect(s.taps === 1, `taps ${s.taps} after one tap`);
      const c = await boxColour(t);
      expect(sameColour(c, PALETTE[1]), `box is ${c}, expected ${PALETTE[1]}`);
    }],
    ['the stored value survives a reload', async () => {
      const stored = await t.page.evaluate((k) => localStorage.getItem(k), VAULT_KEY);
      expect(stored === 'taps=1', `storage holds ${JSON.stringify(stored)}`);
      await reloadAndWait(t);
      const s = await state(t);
      expect(s.taps === 1 && s.storage === 'loaded', `after reload taps ${s.taps}, storage ${s.storage}`);
      const c = await boxColour(t);
      expect(sameColour(c, PALETTE[1]), `box is ${c}, expected ${PALETTE[1]}`);
    }],
    ['an unusable store is moved aside', async () => {
      await t.page.evaluate((k) => localStorage.setItem(k, 'not a tap count'), VAULT_KEY);
      await reloadAndWait(t);
      const s = await state(t);
      expect(s.taps === 0, `taps ${s.taps}`);
      expect(s.storage.startsWith(`quarantined ${VAULT_KEY}.bad-`), `storage ${s.storage}`);
      const keys = await t.page.evaluate(() => Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)]));
      expect(!keys.some(([k]) => k === VAULT_KEY), 'the unusable store is still in place');
      expect(keys.some(([k, v]) => k.startsWith(`${VAULT_KEY}.bad-`) && v === 'not a tap count'),
        `no copy kept aside: ${JSON.stringify(keys)}`);
    }],
  ];
}
