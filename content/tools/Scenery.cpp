/*
 * Paints the building blocks of a landscape straight into the caller's cairo context, with y
 * growing downwards. Later shapes cover earlier ones, so a scene has to be built from back to
 * front, and the same holds for the steps inside a function. Pieces with random detail advance the
 * caller's generator, so adding, removing or reordering such calls changes what is drawn after
 * them. Ridge instead keeps phases from its own seed, so its outline can be queried and filled
 * repeatedly with the same result. Colours, line widths and caps set here mostly stay set in the
 * context afterwards.
 */
#include "Scenery.h"

#include <algorithm>
#include <cmath>

#include "Effects.h"
#include "Palette.h"
#include "Shapes.h"

namespace pfgen::scenery {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

// Stop positions run from 0 at the top edge to 1 at height h. The context holds its own reference
// to the gradient, so destroying it after the fill only releases the local one.
void sky(cairo_t* cr, double w, double h, const std::vector<Stop>& stops) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  for (const Stop& s : stops) cairo_pattern_add_color_stop_rgb(g, s.at, s.colour.r, s.colour.g, s.colour.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void sparkle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
  fx::halo(cr, x, y, r * 2.2, c, alpha * 0.35);
  shapes::roundedPolygon(cr, shapes::star(4, x, y, r, r * 0.22, 0.0), r * 0.05);
  fx::setColour(cr, c, alpha);
  cairo_fill(cr);
}

// Takes five random numbers per star and a sixth for a sparkle, so a changed size threshold also
// shifts the stars that follow.
void stars(cairo_t* cr, Rng& rng, double w, double yMax, int count, double alpha) {
  for (int i = 0; i < count; ++i) {
    const double x = rng.range(0, w);
    // More stars high up, fading towards the horizon.
    const double t = rng.uniform();
    // Squaring t crowds the stars upwards: half of them have t below 0.5 and land in the top
    // quarter of yMax.
    const double y = yMax * t * t;
    const double size = rng.uniform();
    const double a = alpha * (0.35 + 0.65 * rng.uniform()) * (1.0 - 0.6 * t);
    const Rgb tint = palette::kStar.mix(palette::kLavender, rng.uniform() * 0.5);
    // About 3.5 % of stars become sparkles, roughly 7 in 200; the rest are dots with radii from
    // 0.6 to about 2.1.
    if (size > 0.965) {
      sparkle(cr, x, y, 4.0 + 5.0 * rng.uniform(), tint, a);
    } else {
      shapes::circle(cr, x, y, 0.6 + 1.6 * size * size);
      fx::setColour(cr, tint, a);
      cairo_fill(cr);
    }
  }
}

void moon(cairo_t* cr, double cx, double cy, double r) {
  fx::halo(cr, cx, cy, r * 3.6, palette::kMoon, 0.22);
  fx::halo(cr, cx, cy, r * 1.7, palette::kMoon, 0.25);
  shapes::circle(cr, cx, cy, r);
  // The small inner circle sits up and to the left of the centre, which makes the disc look lit
  // from that side. The disc path set just before is still pending and is what the fill uses.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(g, 0.0, 1.0, 0.99, 0.94);
  cairo_pattern_add_color_stop_rgb(g, 1.0, palette::kMoon.r * 0.95, palette::kMoon.g * 0.9, palette::kMoon.b * 0.85);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Offsets and radii are fractions of r. The farthest crater edge lies about 0.58 r from the
  // centre, so no crater spills over the rim.
  const double craters[4][3] = {{-0.32, -0.18, 0.2}, {0.28, 0.22, 0.15}, {0.05, -0.45, 0.1}, {-0.1, 0.45, 0.12}};
  for (const auto& c : craters) {
    shapes::circle(cr, cx + c[0] * r, cy + c[1] * r, c[2] * r);
    fx::setColour(cr, Rgb::hex(0xe8cfa4), 0.35);
    cairo_fill(cr);
  }
}

void sun(cairo_t* cr, double cx, double cy, double r, Rgb core, Rgb glow) {
  fx::halo(cr, cx, cy, r * 4.0, glow, 0.30);
  fx::halo(cr, cx, cy, r * 1.8, glow, 0.40);
  shapes::circle(cr, cx, cy, r);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy - r * 0.3, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(g, 0.0, 1.0, 0.99, 0.9);
  cairo_pattern_add_color_stop_rgb(g, 1.0, core.r, core.g, core.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void cloud(cairo_t* cr, double cx, double cy, double s, Rgb c, double alpha) {
  // The shape is painted opaque in a group and alpha is applied once to the result. It reaches
  // from 1.55 s left of cx to 1.8 s right of it, so cx is not its exact middle.
  cairo_push_group(cr);
  const double puffs[6][3] = {{-1.0, 0.15, 0.55}, {-0.45, -0.2, 0.75}, {0.2, -0.35, 0.85},
                              {0.85, -0.05, 0.65}, {1.35, 0.2, 0.45}, {0.2, 0.15, 0.6}};
  for (const auto& p : puffs) shapes::circle(cr, cx + p[0] * s, cy + p[1] * s, p[2] * s);
  shapes::roundedRect(cr, cx - 1.4 * s, cy - 0.1 * s, 3.1 * s, 0.75 * s, 0.37 * s);
  fx::fillVertical(cr, cy - 1.2 * s, c.lighter(0.25), cy + 0.65 * s, c.darker(0.06));
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

// The phases are drawn once from a private generator, so equal arguments give the same ridge
// whatever else has been painted. The wavelength must not be zero, since yAt divides by it.
Ridge::Ridge(double baseY, double amplitude, double wavelength, std::uint64_t seed)
    : base_(baseY), amp_(amplitude), wave_(wavelength) {
  Rng rng(seed);
  for (double& p : phase_) p = rng.range(0, 2 * kPi);
}

// The three weights add up to 1, so the result stays within base_ plus or minus amp_: base 300 and
// amplitude 40 give 260 to 340. The 2.3 and 5.1 multiples keep the outline from repeating every
// wavelength.
double Ridge::yAt(double x) const {
  const double t = 2 * kPi * x / wave_;
  return base_ + amp_ * (0.62 * std::sin(t + phase_[0]) + 0.28 * std::sin(t * 2.3 + phase_[1]) +
                         0.10 * std::sin(t * 5.1 + phase_[2]));
}

void Ridge::fill(cairo_t* cr, double w, double bottom, Rgb top, Rgb low) const {
  cairo_move_to(cr, -2, bottom);
  // Samples every 4 units and starts and ends outside the picture, so neither side edge of the
  // shape shows.
  for (double x = -2; x <= w + 6; x += 4) cairo_line_to(cr, x, yAt(x));
  cairo_line_to(cr, w + 6, bottom);
  cairo_close_path(cr);
  fx::fillVertical(cr, base_ - amp_, top, bottom, low);
}

// A peak's width is half its base, measured from the centre line to one side. Peaks are painted in
// list order, and baseY must lie below each top because the snow step divides by the height.
void mountains(cairo_t* cr, const std::vector<Peak>& peaks, double baseY, Rgb body, Rgb shade, Rgb snow) {
  for (const Peak& p : peaks) {
    const std::vector<shapes::Point> outline = {{p.x, p.top}, {p.x + p.width, baseY}, {p.x - p.width, baseY}};
    shapes::roundedPolygon(cr, outline, p.width * 0.12);
    fx::fillVertical(cr, p.top, body.lighter(0.08), baseY, body.darker(0.08));
    // The shaded flank.
    shapes::roundedPolygon(cr, {{p.x, p.top}, {p.x + p.width, baseY}, {p.x + p.width * 0.15, baseY}}, p.width * 0.05);
    fx::setColour(cr, shade, 0.55);
    cairo_fill(cr);
    // Snow cap with a scalloped lower edge.
    const double capH = (baseY - p.top) * 0.28;
    // Equals the share of the height the cap covers, so cw is the mountain's half-width at the
    // snow line: width 100 and height 200 give a cap 56 high and cw = 28.
    const double k = capH / (baseY - p.top);
    const double cw = p.width * k;
    cairo_save(cr);
    shapes::roundedPolygon(cr, outline, p.width * 0.12);
    // The cap is drawn wider and taller than the summit and trimmed to the mountain's outline. A
    // clip can only shrink, so without the restore below it would cut off the next peaks.
    cairo_clip(cr);
    cairo_move_to(cr, p.x - cw * 1.2, p.top + capH);
    const int bumps = 4;
    for (int i = 0; i < bumps; ++i) {
      const double x0 = p.x - cw + 2 * cw * i / bumps, x1 = p.x - cw + 2 * cw * (i + 1) / bumps;
      cairo_curve_to(cr, x0, p.top + capH + cw * 0.25, x1, p.top + capH + cw * 0.25, x1, p.top + capH - cw * 0.05);
    }
    cairo_line_to(cr, p.x + cw * 1.2, p.top - 10);
    cairo_line_to(cr, p.x - cw * 1.2, p.top - 10);
    cairo_close_path(cr);
    fx::setColour(cr, snow);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// Tiers go from bottom to top, each overlapping the one below. The first spans 0.12 h to 0.54 h
// above the ground and hides the trunk's upper end; the last has its unrounded tip at 0.94 h.
void pine(cairo_t* cr, double x, double baseY, double h, Rgb c, bool snowy) {
  cairo_rectangle(cr, x - h * 0.045, baseY - h * 0.18, h * 0.09, h * 0.18);
  fx::setColour(cr, Rgb::hex(0x5a3a2e).mix(c, 0.3));
  cairo_fill(cr);
  for (int tier = 0; tier < 3; ++tier) {
    const double bottom = baseY - h * (0.12 + tier * 0.24);
    const double top = bottom - h * (0.42 - tier * 0.04);
    const double half = h * (0.30 - tier * 0.07);
    const std::vector<shapes::Point> tri = {{x, top}, {x + half, bottom}, {x - half, bottom}};
    shapes::roundedPolygon(cr, tri, h * 0.03);
    cairo_pattern_t* g = cairo_pattern_create_linear(x - half, 0, x + half, 0);
    const Rgb l = c.lighter(0.10), d = c.darker(0.18);
    cairo_pattern_add_color_stop_rgb(g, 0.0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(g, 1.0, d.r, d.g, d.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Snow is added per tier, before the next tier is drawn, so the upper branches cover the snow
    // beneath them.
    if (snowy) {
      cairo_save(cr);
      shapes::roundedPolygon(cr, tri, h * 0.03);
      cairo_clip(cr);
      const double sy = top + (bottom - top) * 0.45;
      cairo_move_to(cr, x - half, sy);
      cairo_curve_to(cr, x - half * 0.5, sy + h * 0.06, x - half * 0.2, sy - h * 0.02, x, sy + h * 0.04);
      cairo_curve_to(cr, x + half * 0.3, sy - h * 0.01, x + half * 0.5, sy + h * 0.06, x + half, sy);
      cairo_line_to(cr, x + half, top - 5);
      cairo_line_to(cr, x - half, top - 5);
      cairo_close_path(cr);
      fx::setColour(cr, Rgb::hex(0xf4f6ff), 0.95);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  }
}

void roundTree(cairo_t* cr, double x, double baseY, double h, Rgb crown, Rgb trunk) {
  shapes::roundedRect(cr, x - h * 0.06, baseY - h * 0.45, h * 0.12, h * 0.45, h * 0.03);
  fx::setColour(cr, trunk);
  cairo_fill(cr);
  // The crown spans 0.42 h above this line to 0.34 h below it, matching the gradient ends. It
  // therefore covers the trunk's upper end and rises to 1.08 h, slightly more than the nominal
  // height.
  const double cy = baseY - h * 0.66;
  const double puffs[4][3] = {{0, -0.12, 0.30}, {-0.2, 0.04, 0.24}, {0.21, 0.03, 0.25}, {0.0, 0.12, 0.22}};
  for (const auto& p : puffs) shapes::circle(cr, x + p[0] * h, cy + p[1] * h, p[2] * h);
  fx::fillVertical(cr, cy - h * 0.42, crown.lighter(0.12), cy + h * 0.34, crown.darker(0.16));
  shapes::circle(cr, x - h * 0.1, cy - h * 0.17, h * 0.11);
  fx::setColour(cr, crown.lighter(0.35), 0.45);
  cairo_fill(cr);
}

// Lean is a fraction of the height, positive to the right: h = 100 and lean = 0.2 put the crown 20
// units right of the foot.
void palm(cairo_t* cr, double x, double baseY, double h, double lean, Rgb leaves, Rgb trunk) {
  const double tx = x + lean * h, ty = baseY - h;
  cairo_move_to(cr, x, baseY);
  cairo_curve_to(cr, x, baseY - h * 0.5, tx - lean * h * 0.2, ty + h * 0.3, tx, ty);
  fx::setColour(cr, trunk);
  cairo_set_line_width(cr, h * 0.07);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Rings on the trunk.
  for (int i = 1; i < 8; ++i) {
    const double t = i / 8.0;
    // A simple curve that approximates the trunk's bend: halfway up, a ring has moved a quarter of
    // the way across.
    const double px = x + (tx - x) * t * t, py = baseY + (ty - baseY) * t;
    cairo_move_to(cr, px - h * 0.03, py);
    cairo_line_to(cr, px + h * 0.03, py - h * 0.01);
  }
  fx::setColour(cr, trunk.darker(0.25), 0.6);
  cairo_set_line_width(cr, h * 0.012);
  cairo_stroke(cr);
  for (int i = 0; i < 7; ++i) {
    // Fans the fronds from 1.05 pi to 1.95 pi, which is the upper half because y grows downwards.
    // The added 0.35 len in ey makes them droop: the first tip ends below the crown, the middle
    // one still above it.
    const double a = kPi * (1.05 + i * 0.15) + (i % 2) * 0.08;
    const double len = h * (0.42 + 0.06 * (i % 3));
    const double ex = tx + std::cos(a) * len, ey = ty + std::sin(a) * len * 0.55 + len * 0.35;
    const double mx = tx + std::cos(a) * len * 0.5, my = ty + std::sin(a) * len * 0.5 - len * 0.12;
    cairo_move_to(cr, tx, ty);
    cairo_curve_to(cr, mx - h * 0.05, my - h * 0.06, ex, ey - h * 0.05, ex, ey);
    cairo_curve_to(cr, ex - h * 0.02, ey - h * 0.02, mx + h * 0.04, my + h * 0.04, tx, ty);
    fx::setColour(cr, leaves.mix(leaves.darker(0.3), (i % 3) / 3.0));
    cairo_fill(cr);
  }
  shapes::circle(cr, tx - h * 0.02, ty + h * 0.03, h * 0.035);
  shapes::circle(cr, tx + h * 0.03, ty + h * 0.04, h * 0.032);
  fx::setColour(cr, trunk.darker(0.35));
  cairo_fill(cr);
}

// Here h is the y of the lower edge, not the depth, which is h - yTop.
void water(cairo_t* cr, double yTop, double w, double h, Rgb top, Rgb bottom, Rng& rng, Rgb shimmer, double density) {
  cairo_rectangle(cr, 0, yTop, w, h - yTop);
  fx::fillVertical(cr, yTop, top, h, bottom);
  // The count follows the area: 768 wide and 180 deep at density 1 gives 153 lines after
  // truncation.
  const int lines = static_cast<int>(w * (h - yTop) / 900.0 * density);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < lines; ++i) {
    const double t = rng.uniform();
    // Squaring t packs lines near the far edge, while length and thickness grow with t, which
    // gives the surface its perspective.
    const double y = yTop + 4 + (h - yTop - 6) * t * t;
    const double x = rng.range(0, w);
    const double len = (6 + 26 * rng.uniform()) * (0.4 + t);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + len, y);
    fx::setColour(cr, shimmer, 0.12 + 0.25 * rng.uniform());
    cairo_set_line_width(cr, 1.2 + 1.6 * t);
    cairo_stroke(cr);
  }
}

void flower(cairo_t* cr, double x, double y, double r, Rgb petal, Rgb centre) {
  for (int i = 0; i < 5; ++i) {
    // The quarter-turn offset points the first petal straight up. Petals reach 1.1 r from the
    // centre, a little beyond the nominal radius.
    const double a = 2 * kPi * i / 5.0 - kPi / 2;
    shapes::circle(cr, x + std::cos(a) * r * 0.62, y + std::sin(a) * r * 0.62, r * 0.48);
  }
  fx::setColour(cr, petal);
  cairo_fill(cr);
  shapes::circle(cr, x, y, r * 0.36);
  fx::setColour(cr, centre);
  cairo_fill(cr);
}

// Five blades fan outwards from bases that just touch. The middle one is h tall and the outer two
// 0.7 h, with tips 0.7 h to the side.
void grassTuft(cairo_t* cr, double x, double y, double h, Rgb c) {
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, x + i * h * 0.12 - h * 0.06, y);
    cairo_curve_to(cr, x + i * h * 0.15, y - h * 0.5, x + i * h * 0.3, y - h * 0.8, x + i * h * 0.35, y - h * (1.0 - std::abs(i) * 0.15));
    cairo_curve_to(cr, x + i * h * 0.2, y - h * 0.6, x + i * h * 0.15, y - h * 0.3, x + i * h * 0.12 + h * 0.06, y);
    cairo_close_path(cr);
  }
  fx::setColour(cr, c);
  cairo_fill(cr);
}

void snowfall(cairo_t* cr, Rng& rng, double w, double h, int count, double maxR) {
  for (int i = 0; i < count; ++i) {
    // Separate initialisers run left to right, which fixes the order of the random draws; as
    // arguments of one call their order would be unspecified.
    const double x = rng.range(0, w), y = rng.range(0, h), r = maxR * (0.3 + 0.7 * rng.uniform());
    shapes::circle(cr, x, y, r);
    fx::setColour(cr, Rgb{1, 1, 1}, 0.45 + 0.45 * rng.uniform());
    cairo_fill(cr);
  }
}

void building(cairo_t* cr, double x, double baseY, double bw, double bh, Rgb body, Rgb lit, Rng& rng) {
  shapes::roundedRect(cr, x, baseY - bh, bw, bh + 4, std::min(bw, bh) * 0.05);
  fx::fillVertical(cr, baseY - bh, body.lighter(0.06), baseY, body.darker(0.1));
  // At most about five columns, with cells never narrower than 10: a width of 80 gives cells of
  // 16, a width of 34 gives three columns of 10.
  const double cell = std::max(10.0, bw / 5.0);
  const double winW = cell * 0.45, winH = cell * 0.55;
  for (double wy = baseY - bh + cell * 0.6; wy < baseY - cell * 0.8; wy += cell) {
    // Splits the leftover width evenly between both sides: 34 wide with three columns of 10 leaves
    // 2 on each.
    for (double wx = x + (bw - std::floor(bw / cell) * cell) / 2 + cell * 0.28; wx + winW < x + bw - 2; wx += cell) {
      const double r = rng.uniform();
      // About 45 % of windows are lit. A lit one takes a second random number for its tint, so
      // changing this share alters later windows too. The glow comes first so that the pane stays
      // crisp on top.
      if (r < 0.45) {
        fx::halo(cr, wx + winW / 2, wy + winH / 2, cell * 0.7, lit, 0.18);
        shapes::roundedRect(cr, wx, wy, winW, winH, 1.5);
        fx::setColour(cr, lit.mix(Rgb{1, 1, 1}, rng.uniform() * 0.3));
      } else {
        shapes::roundedRect(cr, wx, wy, winW, winH, 1.5);
        fx::setColour(cr, body.darker(0.25), 0.8);
      }
      cairo_fill(cr);
    }
  }
}

// The glow reaches five times the body's radius, so leave room for it when placing one near an
// edge.
void firefly(cairo_t* cr, double x, double y, double r) {
  fx::halo(cr, x, y, r * 5, palette::kGold, 0.35);
  shapes::circle(cr, x, y, r);
  fx::setColour(cr, Rgb::hex(0xfff3b0));
  cairo_fill(cr);
}

}  // namespace pfgen::scenery
