/*
 * Paints the night landscape behind the menu from back to front, each layer covering the one
 * before: sky, stars, moon and clouds, then three ridges with what stands on them, then fireflies
 * and an optional figure. Things on a ridge take their height from its yAt, so a ridge must exist
 * before they are placed. Scattered details draw from one generator in sequence, so adding or
 * removing a draw moves everything placed after it.
 */
#include "BackgroundPainter.h"

#include "Effects.h"
#include "Figure.h"
#include "Palette.h"
#include "Scenery.h"
#include "Shapes.h"

namespace pfgen {
namespace {

constexpr double W = BackgroundPainter::kWidth;
constexpr double H = BackgroundPainter::kHeight;

// Here x is the left wall and baseY the ground line; the wall reaches 4 units below it so that no
// gap shows. The glow comes first so that the house covers its middle.
void cottage(cairo_t* cr, double x, double baseY) {
  fx::halo(cr, x + 40, baseY - 40, 140, palette::kGold, 0.22);
  shapes::roundedRect(cr, x, baseY - 70, 90, 74, 4);
  fx::setColour(cr, Rgb::hex(0x2a1d5e));
  cairo_fill(cr);
  // The roof overhangs the 90-unit wall by 12 on each side and peaks at its centre, x + 45.
  shapes::roundedPolygon(cr, {{x - 12, baseY - 66}, {x + 45, baseY - 118}, {x + 102, baseY - 66}}, 6);
  fx::setColour(cr, Rgb::hex(0x1f1548));
  cairo_fill(cr);
  shapes::roundedRect(cr, x + 62, baseY - 122, 14, 34, 2);
  fx::setColour(cr, Rgb::hex(0x1f1548));
  cairo_fill(cr);
  for (double wx : {x + 14.0, x + 54.0}) {
    fx::halo(cr, wx + 11, baseY - 38, 40, palette::kGold, 0.45);
    shapes::roundedRect(cr, wx, baseY - 50, 22, 22, 3);
    fx::setColour(cr, Rgb::hex(0xffd98a));
    cairo_fill(cr);
  }
}

}  // namespace

void BackgroundPainter::paint(Surface& s, MenuFigure figure) {
  cairo_t* cr = s.cr();
  // The fixed seed keeps the scatter from changing from one run to the next.
  Rng rng(0x5eed0001ULL);
  scenery::sky(cr, W, H,
               {{0.0, palette::kNightTop}, {0.30, palette::kNightHigh}, {0.50, palette::kNightMid},
                {0.61, palette::kNightLow}, {0.68, palette::kDusk}, {0.75, palette::kHorizonGlow}});
  scenery::stars(cr, rng, W, 760, 340, 1.0);
  scenery::moon(cr, 1560, 220, 82);
  scenery::cloud(cr, 420, 300, 62, palette::kLavender, 0.2);
  scenery::cloud(cr, 1180, 170, 44, palette::kLavender, 0.16);
  scenery::cloud(cr, 1760, 470, 54, palette::kRose, 0.16);

  const scenery::Ridge far(770, 44, 1000, 0xfa4ULL);
  far.fill(cr, W, H, palette::kHillFar.mix(palette::kNightLow, 0.35), palette::kHillFar);
  const scenery::Ridge mid(860, 42, 820, 0x31dULL);
  mid.fill(cr, W, H, palette::kHillMid.lighter(0.05), palette::kHillMid.darker(0.1));
  for (int i = 0; i < 16; ++i) {
    const double x = rng.range(0, W);
    // The roof spans 1318 to 1432, so this gap leaves some air on both sides. A skipped pine has
    // used up one draw, for its x, but not the one for its height.
    if (x > 1300 && x < 1460) continue;  // leave room for the cottage
    // Setting the foot 14 units below the ridge line keeps the trunk from floating where the
    // ground slopes.
    scenery::pine(cr, x, mid.yAt(x) + 14, rng.range(70, 140), palette::kHillMid.darker(0.22), false);
  }
  // Takes the ground height at 1375, the middle of the wall that starts at 1330.
  cottage(cr, 1330, mid.yAt(1375) + 10);
  const scenery::Ridge near(970, 30, 1300, 0x4e4ULL);
  near.fill(cr, W, H, palette::kHillNear.lighter(0.06), palette::kHillNear.darker(0.2));
  for (int i = 0; i < 40; ++i) {
    const double x = rng.range(0, W);
    scenery::grassTuft(cr, x, near.yAt(x) + rng.range(6, 80), rng.range(10, 22), palette::kHillNear.lighter(0.12));
  }
  // Petals take the three colours in turn, mixed with the hill colour so that they stay muted in
  // the dark.
  const Rgb petals[3] = {palette::kRose, palette::kGold, palette::kLavender};
  for (int i = 0; i < 30; ++i) {
    const double x = rng.range(0, W);
    scenery::flower(cr, x, near.yAt(x) + rng.range(14, 90), rng.range(4, 7), petals[i % 3].mix(palette::kHillNear, 0.35),
                    palette::kGold.mix(palette::kHillNear, 0.3));
  }
  for (int i = 0; i < 18; ++i) scenery::firefly(cr, rng.range(60, W - 60), rng.range(760, 1040), rng.range(1.8, 3.2));

  // The figure comes after the last random draw, so all menu variants share the same landscape.
  if (figure == MenuFigure::None) return;
  Figure f;
  f.female = figure == MenuFigure::Female;
  f.skin = Rgb::hex(0xf2c9a5);
  f.hair = Rgb::hex(f.female ? 0x6b3a22 : 0x4a2f22);
  f.top = f.female ? palette::kCoral : Rgb::hex(0x3f8fd8);
  f.bottom = f.female ? palette::kLavender.darker(0.2) : Rgb::hex(0x3a3f6e);
  f.accent = palette::kRose;
  f.pose = Pose::Wave;
  const double x = 360;
  // The feet stand 46 units below the crest, which puts the figure on the slope and not on its
  // edge.
  const double feet = near.yAt(x) + 46;
  // Moonlight on the character so it stands clear of the dark hill.
  fx::halo(cr, x, feet - 230, 380, palette::kLavender, 0.18);
  f.draw(cr, x, feet, 440);
}

}  // namespace pfgen
