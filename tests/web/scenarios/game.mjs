// Checks of the game page on its demonstration scene (content/scenes/UIDemo.json), beyond
// the common ones in run.mjs (first frame, late packages, canvas size, reference picture, a
// clean console). Positions come from the game's own layout (window.pairfallPage.node, see
// engine/platform/web/BrowserInspector.hpp); taps are real mouse or touch input.
// Each entry is [name, async () => note | undefined].
export const query = '?scene=UIDemo';

const SCENE = 'UIDemo';
const PLAY = 'UIDemo/Controls/PlayButton';
const OPTIONS = 'UIDemo/Controls/OptionsButton';
const FADED = 'UIDemo/Controls/Faded/FadedButton';
const LOCKED = 'UIDemo/Controls/LockedButton';
const VOLUME = 'UIDemo/Controls/Volume';
const VOLUME_LABEL = 'UIDemo/Controls/VolumeLabel';
const VAULT_KEY = 'pairfall/prefs.json';
// The pressed tint is 0.784 of the normal colour; anything below 0.9 is a press.
const PRESSED_SHARE = 0.9;
const SLIDER_TAP_AT = 0.8;  // of the slider's width
const COLOUR_CHANGE = 24;

export async function ready(t) {
  await t.waitFor((scene) => window.pairfallScene === scene || window.pairfallError, SCENE);
  const scene = await t.page.evaluate(() => window.pairfallScene);
  t.expect(scene === SCENE, `scene ${scene}, expected ${SCENE} (${await t.page.evaluate(() => window.pairfallError)})`);
  await t.frames(3);
}

const node = (t, path) => t.page.evaluate((p) => window.pairfallPage.node(p), path);
const clicks = (t) => t.page.evaluate(() => window.pairfallClicks.slice());

function brightness(rgb) {
  return rgb[0] + rgb[1] + rgb[2];
}

function centre(r) {
  return [r.x + r.width / 2, r.y + r.height / 2];
}

// Whether a tap at (x, y) reaches the node at path (or a child of it) rather than
// something drawn over it. In portrait the demonstration scene's card grid lies over most
// of its control panel.
async function reaches(t, path, x, y) {
  const hit = await t.page.evaluate(([px, py]) => window.pairfallPage.hit(px, py), [x, y]);
  return { ok: hit === path || (hit !== null && hit.startsWith(`${path}/`)), hit };
}

// The first of the paths whose button a tap reaches at both points used below.
async function reachableButton(t, paths) {
  const covered = [];
  for (const path of paths) {
    const r = await node(t, path);
    if (!r || !r.interactable) continue;
    const [x, y] = centre(r);
    const face = [r.x + r.width * 0.15, y];
    const a = await reaches(t, path, x, y);
    const b = await reaches(t, path, ...face);
    if (a.ok && b.ok) return { path, r, x, y, face, covered };
    covered.push(`${path.split('/').pop()} under ${(a.ok ? b : a).hit}`);
  }
  return { path: null, covered };
}

// Holds the pointer down at (x, y) until the returned function lifts it: a mouse button on
// the desktop, a finger on the phone.
async function press(t, x, y) {
  if (!t.vp.hasTouch) {
    await t.page.mouse.move(x, y);
    await t.page.mouse.down();
    return () => t.page.mouse.up();
  }
  const cdp = await t.page.context().newCDPSession(t.page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  return async () => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
  };
}

async function reloadToScene(t) {
  await t.page.reload({ waitUntil: 'load' });
  await t.waitFor(() => window.pairfallFrames > 0 || window.pairfallError);
  await ready(t);
}

export function checks(t) {
  const { expect } = t;
  const { width, height } = t.vp.viewport;
  return [
    ['the game gets the mobile flag of the page', async () => {
      const page = await t.page.evaluate(() => window.pairfallMobile);
      const game = await t.page.evaluate(() => window.pairfallPage.mobile());
      expect(page === t.vp.isMobile && game === t.vp.isMobile,
        `page says ${page}, the game's Application says ${game}, expected ${t.vp.isMobile}`);
    }],
    ['the controls are laid out on the screen', async () => {
      for (const path of [PLAY, LOCKED, VOLUME, VOLUME_LABEL]) {
        const r = await node(t, path);
        expect(r && r.width > 0 && r.height > 0, `${path}: ${JSON.stringify(r)}`);
        expect(r.x >= 0 && r.y >= 0 && r.x + r.width <= width + 1 && r.y + r.height <= height + 1,
          `${path} at ${JSON.stringify(r)} is not inside the ${width}x${height} page`);
      }
      const play = await node(t, PLAY);
      return `Play at ${play.x.toFixed(0)},${play.y.toFixed(0)} ${play.width.toFixed(0)}x${play.height.toFixed(0)}`;
    }],
    ['a press on a button darkens it and the tap clicks it once', async () => {
      const target = await reachableButton(t, [PLAY, OPTIONS, FADED]);
      expect(target.path, `no button can be tapped: ${target.covered.join(', ')}`);
      const { x, y } = target;
      // Beside the label, inside the button's face.
      const probe = target.face;
      const before = t.pixel(await t.screenshot(), ...probe);
      const release = await press(t, x, y);
      await t.frames(3);
      const held = t.pixel(await t.screenshot(), ...probe);
      await release();
      await t.waitFor(() => window.pairfallClicks.length > 0);
      await t.frames(3);
      expect(brightness(held) < brightness(before) * PRESSED_SHARE, `pressed ${held}, before ${before}`);
      const seen = await clicks(t);
      expect(JSON.stringify(seen) === JSON.stringify([target.path]), `clicks ${JSON.stringify(seen)}`);
      const after = t.pixel(await t.screenshot(), ...probe);
      expect(brightness(after) > brightness(held), `still pressed after the tap: ${after}`);
      const covered = target.covered.length ? `; covered: ${target.covered.join(', ')}` : '';
      return `${target.path.split('/').pop()}: ${before} -> ${held} while pressed${covered}`;
    }],
    ['a tap on the locked button or beside the controls clicks nothing', async () => {
      const before = await clicks(t);
      const locked = await node(t, LOCKED);
      expect(locked.interactable === false, 'the locked button is interactable');
      const reach = await reaches(t, LOCKED, ...centre(locked));
      await t.tap(...centre(locked));
      await t.tap(width - 4, 4);
      await t.frames(3);
      const after = await clicks(t);
      expect(after.length === before.length, `clicks ${JSON.stringify(after)}`);
      return reach.ok ? undefined : `the locked button lies under ${reach.hit} here`;
    }],
    ['a tap on the slider moves it and its label follows', async () => {
      const r = await node(t, VOLUME);
      const y = r.y + r.height / 2;
      const reach = await reaches(t, VOLUME, r.x + r.width * SLIDER_TAP_AT, y);
      // Only the landscape layout leaves the slider uncovered; the phone's is checked for
      // the layout and drawing above, and this says so rather than tap a card.
      if (!reach.ok && t.vp.isMobile) return `not tapped: the slider lies under ${reach.hit} in portrait`;
      expect(reach.ok, `the slider lies under ${reach.hit}`);
      // Between the old value (0.5) and the tapped one, the track turns into fill.
      const between = [r.x + r.width * (0.5 + SLIDER_TAP_AT) / 2, y];
      const start = (await node(t, VOLUME)).value;
      const colourBefore = t.pixel(await t.screenshot(), ...between);
      await t.tap(r.x + r.width * SLIDER_TAP_AT, y);
      await t.frames(3);
      const value = (await node(t, VOLUME)).value;
      expect(Math.abs(start - 0.5) < 1e-6, `the slider starts at ${start}`);
      expect(value > 0.6 && value <= 1, `value ${value} after a tap at ${SLIDER_TAP_AT} of its width`);
      const label = (await node(t, VOLUME_LABEL)).text;
      expect(label === `Volume: ${value.toFixed(2)}`, `label "${label}" for value ${value}`);
      const colourAfter = t.pixel(await t.screenshot(), ...between);
      const change = Math.max(...colourAfter.map((c, i) => Math.abs(c - colourBefore[i])));
      expect(change > COLOUR_CHANGE, `the track between stays ${colourAfter} (was ${colourBefore})`);
      return `value ${value.toFixed(2)}, label "${label}"`;
    }],
    ['a value set in the vault is in browser storage and survives a reload', async () => {
      const word = `kept on the ${t.vp.name}`;
      const saved = await t.page.evaluate((w) => window.pairfallPage.vaultSet('webtest.word', w), word);
      expect(saved === true, 'the vault did not save');
      const stored = await t.page.evaluate((k) => localStorage.getItem(k), VAULT_KEY);
      expect(stored && stored.includes(word), `browser storage holds ${JSON.stringify(stored)}`);
      await reloadToScene(t);
      const back = await t.page.evaluate(() => window.pairfallPage.vaultGet('webtest.word'));
      expect(back === word, `after the reload the vault gives ${JSON.stringify(back)}`);
    }],
    ['web addresses open in a new tab without a way back; other addresses do not open', async () => {
      await t.page.evaluate(() => {
        window.openedByGame = [];
        window.open = (...args) => {
          window.openedByGame.push(args);
          return null;
        };
      });
      const web = await t.page.evaluate(() => window.pairfallPage.openUrl('https://example.org/pairfall'));
      const script = await t.page.evaluate(() => window.pairfallPage.openUrl('javascript:alert(1)'));
      const opened = await t.page.evaluate(() => window.openedByGame);
      expect(web === true && script === false, `openUrl answered ${web} and ${script}`);
      expect(opened.length === 1, `window.open called ${opened.length} times`);
      const [url, target, features] = opened[0];
      expect(url === 'https://example.org/pairfall' && target === '_blank' && /noopener/.test(features),
        `window.open(${opened[0].map((a) => JSON.stringify(a)).join(', ')})`);
    }],
  ];
}
