// Checks of the game page beyond the common ones in run.mjs (first frame, canvas size,
// reference picture, a clean console). Each entry is [name, async () => note | undefined];
// t offers tap(x, y) in CSS pixels, frames(n), waitFor(fn), screenshot(), pixel(png, x, y),
// matchesReference(label) and expect(condition, message).
export function checks(t) {
  return [
    ['the game reports the mobile flag of the page', async () => {
      const mobile = await t.page.evaluate(() => window.pairfallMobile);
      t.expect(mobile === t.vp.isMobile, `window.pairfallMobile ${mobile}, expected ${t.vp.isMobile}`);
    }],
  ];
}
