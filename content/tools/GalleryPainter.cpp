/*
 * Paints one gallery picture per level: a landscape built from flat vector shapes, with one of two
 * character variants standing in it. paint uses the level to pick a scene painter and a matching
 * outfit, runs the scene, then draws the figure where the returned Placement says. Scenes start
 * with the sky and work towards the viewer, since later shapes cover earlier ones, and the figure
 * comes last of all. The helpers share one cairo context: each builds a path that its fill or
 * stroke then uses up, so the next shape starts from an empty path. One Rng is passed by reference
 * through a scene, so the order of its draws decides the layout.
 */
#include "GalleryPainter.h"

#include <cmath>

#include "Effects.h"
#include "Figure.h"
#include "Palette.h"
#include "Scenery.h"
#include "Shapes.h"

namespace pfgen {
namespace {

using scenery::Ridge;
// W and H serve for edges and full-width loops, but the scenes also hold many literal pixel
// positions, such as a figure at x 560. Changing the canvas size would stretch the skies and
// ridges and leave those props where they are.
constexpr double W = GalleryPainter::kWidth;
constexpr double H = GalleryPainter::kHeight;
constexpr double kPi = 3.14159265358979323846;

// What a scene hands back to paint: where the feet go, how tall the figure is and whether it needs
// a glow. Each scene fills in all four values by position, so a new field belongs at the end, and
// the defaults here are not what the scenes rely on.
struct Placement {
  double x = 560;
  double feetY = 480;
  double height = 250;
  bool warmLight = false;  // night scenes light the character with a warm glow
};

// ---- small props used by single scenes -------------------------------------------------

void umbrella(cairo_t* cr, double x, double baseY, double h) {
  // The pole leans right by 12% of its height, and the canopy is centred on its tip rather than on
  // x.
  cairo_move_to(cr, x, baseY);
  cairo_line_to(cr, x + h * 0.12, baseY - h);
  fx::setColour(cr, Rgb::hex(0x8a6a5a));
  cairo_set_line_width(cr, h * 0.025);
  cairo_stroke(cr);
  const double cx = x + h * 0.12, cy = baseY - h, r = h * 0.55;
  // Each of the six wedges is filled by itself because the colours alternate. Angles from pi to 2
  // pi give the upper half of the circle, as y grows downwards. cairo_arc first draws a line from
  // the current point to the arc's start, which makes the wedge's straight side. With h = 150, r
  // is 82.5 and the canopy tops out about 54 px above the pole tip.
  for (int i = 0; i < 6; ++i) {
    const double a0 = kPi + kPi * i / 6.0, a1 = kPi + kPi * (i + 1) / 6.0;
    cairo_move_to(cr, cx, cy - r * 0.05);
    cairo_arc(cr, cx, cy + r * 0.35, r, a0, a1);
    cairo_close_path(cr);
    fx::setColour(cr, i % 2 == 0 ? palette::kCoral : palette::kCream);
    cairo_fill(cr);
  }
}

void starfish(cairo_t* cr, double x, double y, double r, Rgb c) {
  // The inner radius and the corner rounding are both fractions of r, so the large and small
  // starfish on the beach keep the same proportions.
  shapes::roundedPolygon(cr, shapes::star(5, x, y, r, r * 0.45, 0.2), r * 0.15);
  fx::setColour(cr, c);
  cairo_fill(cr);
}

void cactus(cairo_t* cr, double x, double baseY, double h, Rgb c) {
  const double w = h * 0.16;
  // Trunk, arms and elbows gather in one path and are filled once, so a single gradient runs
  // across them and no joint shows. The elbows must reach into the trunk: the left one spans x -
  // 1.6w to x - 0.2w, while the trunk's edge is at x - 0.5w. The trunk also runs 2 px below baseY.
  shapes::roundedRect(cr, x - w / 2, baseY - h, w, h + 2, w / 2);
  shapes::roundedRect(cr, x - w * 1.6, baseY - h * 0.62, w * 0.8, h * 0.34, w * 0.4);
  shapes::roundedRect(cr, x - w * 1.6, baseY - h * 0.38, w * 1.4, w * 0.7, w * 0.35);
  shapes::roundedRect(cr, x + w * 0.8, baseY - h * 0.78, w * 0.8, h * 0.36, w * 0.4);
  shapes::roundedRect(cr, x + w * 0.2, baseY - h * 0.5, w * 1.4, w * 0.7, w * 0.35);
  fx::fillVertical(cr, baseY - h, c.lighter(0.15), baseY, c.darker(0.15));
  for (double dx : {-0.2, 0.2}) {
    cairo_move_to(cr, x + dx * w, baseY - h + w * 0.5);
    cairo_line_to(cr, x + dx * w, baseY - 2);
  }
  fx::setColour(cr, c.darker(0.3), 0.5);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void snowman(cairo_t* cr, double x, double baseY, double h) {
  const Rgb snow = Rgb::hex(0xf7f9ff), shade = Rgb::hex(0xcdd8f2);
  // The radii set the proportions, and h is a scale rather than the final height. Each ball sinks
  // into the one below by 0.3 of its own radius. For h = 150 and baseY = 470 the radii are 45, 33
  // and 24, the centres are at 425, 356.9 and 307.1, and the head tops out at 283.1, about 187 px
  // above the base.
  const double r1 = h * 0.3, r2 = h * 0.22, r3 = h * 0.16;
  const double y1 = baseY - r1, y2 = y1 - r1 - r2 * 0.7, y3 = y2 - r2 - r3 * 0.7;
  for (const auto& b : {std::make_pair(y1, r1), std::make_pair(y2, r2), std::make_pair(y3, r3)}) {
    shapes::circle(cr, x, b.first, b.second);
    // The inner circle is shifted up and left, which puts the highlight there and the shade at the
    // lower right. The context holds its own reference once the pattern is set as source, so the
    // local one is released after the fill.
    cairo_pattern_t* g = cairo_pattern_create_radial(x - b.second * 0.4, b.first - b.second * 0.4, 1, x, b.first, b.second);
    cairo_pattern_add_color_stop_rgb(g, 0, snow.r, snow.g, snow.b);
    cairo_pattern_add_color_stop_rgb(g, 1, shade.r, shade.g, shade.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  fx::setColour(cr, palette::kInk);
  shapes::circle(cr, x - r3 * 0.35, y3 - r3 * 0.15, r3 * 0.1);
  shapes::circle(cr, x + r3 * 0.35, y3 - r3 * 0.15, r3 * 0.1);
  // Eyes and buttons share one path and one ink fill. The buttons sit at 0.4 * r2 above the middle
  // ball's centre, on it, and the same distance below it.
  for (int i = 0; i < 3; ++i) shapes::circle(cr, x, y2 - r2 * 0.4 + i * r2 * 0.4, r2 * 0.09);
  cairo_fill(cr);
  cairo_move_to(cr, x, y3 + r3 * 0.05);
  cairo_line_to(cr, x + r3 * 0.7, y3 + r3 * 0.2);
  cairo_line_to(cr, x, y3 + r3 * 0.3);
  cairo_close_path(cr);
  fx::setColour(cr, Rgb::hex(0xff8a3d));
  cairo_fill(cr);
  // The scarf goes on after the balls so that it hides the seam where the head sinks into the
  // middle one.
  shapes::roundedRect(cr, x - r2 * 0.95, y2 - r2 * 0.85, r2 * 1.9, r2 * 0.32, r2 * 0.15);
  fx::setColour(cr, palette::kCoral);
  cairo_fill(cr);
  cairo_move_to(cr, x - r2 * 0.9, y2);
  cairo_line_to(cr, x - r2 * 2.0, y2 - r2 * 0.8);
  cairo_move_to(cr, x + r2 * 0.9, y2);
  cairo_line_to(cr, x + r2 * 2.0, y2 - r2 * 0.9);
  fx::setColour(cr, Rgb::hex(0x6b4a3a));
  cairo_set_line_width(cr, h * 0.025);
  cairo_stroke(cr);
}

void hedge(cairo_t* cr, double y, double h, Rgb c) {
  cairo_move_to(cr, 0, y + h);
  // Bumps of radius 26 every 40 px overlap by 12 px, so the top edge has no flat gaps. The loop
  // runs one step past W to carry the foliage over the right edge before the outline drops to the
  // bottom and closes.
  for (double x = 0; x <= W + 40; x += 40) {
    cairo_arc(cr, x, y + h * 0.2, 26, kPi, 2 * kPi);
  }
  cairo_line_to(cr, W, y + h);
  cairo_close_path(cr);
  fx::fillVertical(cr, y - 20, c.lighter(0.12), y + h, c.darker(0.15));
}

void fence(cairo_t* cr, double y, double h) {
  // Pickets are 18 px wide at a pitch of 34, which leaves 16 px gaps. They stay in the path
  // together with the two rails and take a single fill, so the crossings do not show.
  for (double x = 8; x < W; x += 34) {
    shapes::roundedPolygon(cr, {{x, y + h}, {x, y + 8}, {x + 9, y}, {x + 18, y + 8}, {x + 18, y + h}}, 2);
  }
  cairo_rectangle(cr, 0, y + h * 0.3, W, 7);
  cairo_rectangle(cr, 0, y + h * 0.7, W, 7);
  fx::setColour(cr, Rgb::hex(0xfdf8f2));
  cairo_fill(cr);
}

void butterfly(cairo_t* cr, double x, double y, double s, Rgb c) {
  // The four wings overlap near the middle and are filled as one shape. The body follows in ink
  // and covers the place where they meet.
  shapes::ellipse(cr, x - s * 0.55, y - s * 0.3, s * 0.55, s * 0.45);
  shapes::ellipse(cr, x + s * 0.55, y - s * 0.3, s * 0.55, s * 0.45);
  shapes::ellipse(cr, x - s * 0.4, y + s * 0.35, s * 0.35, s * 0.3);
  shapes::ellipse(cr, x + s * 0.4, y + s * 0.35, s * 0.35, s * 0.3);
  fx::setColour(cr, c);
  cairo_fill(cr);
  shapes::roundedRect(cr, x - s * 0.08, y - s * 0.6, s * 0.16, s * 1.2, s * 0.08);
  fx::setColour(cr, palette::kInk);
  cairo_fill(cr);
}

void balloon(cairo_t* cr, double x, double y, double r, Rgb a, Rgb b) {
  cairo_save(cr);
  // Any leftover path would become part of the clip below, so the path is cleared first. The
  // envelope is both clip and fill shape, hence clip_preserve, which keeps the path that a plain
  // clip would drop.
  cairo_new_path(cr);
  cairo_move_to(cr, x - r * 0.45, y + r * 0.95);
  cairo_curve_to(cr, x - r * 1.3, y + r * 0.3, x - r * 1.1, y - r * 1.0, x, y - r * 1.0);
  cairo_curve_to(cr, x + r * 1.1, y - r * 1.0, x + r * 1.3, y + r * 0.3, x + r * 0.45, y + r * 0.95);
  cairo_close_path(cr);
  cairo_clip_preserve(cr);
  fx::setColour(cr, a);
  cairo_fill(cr);
  // The step of 2 gives three stripes, at -0.72r, 0 and 0.72r. They are taller than the envelope,
  // and the clip trims them to its curve.
  for (int i = -2; i <= 2; i += 2) {
    shapes::ellipse(cr, x + i * r * 0.36, y, r * 0.2, r * 1.2);
  }
  fx::setColour(cr, b);
  cairo_fill(cr);
  shapes::circle(cr, x - r * 0.4, y - r * 0.45, r * 0.35);
  fx::setColour(cr, Rgb{1, 1, 1}, 0.25);
  cairo_fill(cr);
  // The clip has to go before the ropes and basket are drawn, because they hang below the envelope
  // and would be cut away.
  cairo_restore(cr);
  cairo_move_to(cr, x - r * 0.42, y + r * 0.95);
  cairo_line_to(cr, x - r * 0.2, y + r * 1.35);
  cairo_move_to(cr, x + r * 0.42, y + r * 0.95);
  cairo_line_to(cr, x + r * 0.2, y + r * 1.35);
  fx::setColour(cr, Rgb::hex(0x6b4a3a));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  shapes::roundedRect(cr, x - r * 0.24, y + r * 1.33, r * 0.48, r * 0.32, r * 0.06);
  fx::setColour(cr, Rgb::hex(0xb07a4a));
  cairo_fill(cr);
}

void lighthouse(cairo_t* cr, double x, double baseY, double h) {
  // Beam first, so the tower sits on top of it.
  const double lampY = baseY - h * 0.92;
  // The beam is a triangle that widens to the right and ends 40 px past the canvas, so x must lie
  // left of W. Its gradient fades to nothing at W. With baseY = 340 and h = 240 the lamp is at y
  // 119.2, and the far edge runs from -12.8 to 179.2.
  cairo_move_to(cr, x, lampY);
  cairo_line_to(cr, W + 40, lampY - h * 0.55);
  cairo_line_to(cr, W + 40, lampY + h * 0.25);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, W, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.75, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.75, 0.0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  fx::halo(cr, x, lampY, h * 0.35, palette::kGold, 0.6);
  // The tower tapers from bw at the foot to tw at the top. Its outline also becomes the clip, so
  // the bands and the shading can be plain oversized rectangles and still follow the slanted
  // sides.
  const double bw = h * 0.2, tw = h * 0.13;
  cairo_save(cr);
  cairo_move_to(cr, x - bw / 2, baseY);
  cairo_line_to(cr, x - tw / 2, baseY - h * 0.82);
  cairo_line_to(cr, x + tw / 2, baseY - h * 0.82);
  cairo_line_to(cr, x + bw / 2, baseY);
  cairo_close_path(cr);
  cairo_clip_preserve(cr);
  fx::setColour(cr, Rgb::hex(0xfaf4ee));
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, x - bw, baseY - h * (0.2 + i * 0.24), bw * 2, h * 0.1);
  }
  fx::setColour(cr, Rgb::hex(0xe2485a));
  cairo_fill(cr);
  // A faint dark layer over the right half only, which gives the flat tower a shaded side. It
  // comes after the bands so that it darkens them too.
  cairo_rectangle(cr, x, baseY - h, bw, h);
  fx::setColour(cr, Rgb::hex(0x3a2a6a), 0.18);
  cairo_fill(cr);
  cairo_restore(cr);
  shapes::roundedRect(cr, x - tw * 0.55, baseY - h * 0.97, tw * 1.1, h * 0.15, 2);
  fx::setColour(cr, Rgb::hex(0xfff1b0));
  cairo_fill(cr);
  cairo_move_to(cr, x - tw * 0.7, baseY - h * 0.97);
  cairo_line_to(cr, x, baseY - h * 1.08);
  cairo_line_to(cr, x + tw * 0.7, baseY - h * 0.97);
  cairo_close_path(cr);
  // This ledge spans 0.84h down to 0.805h above the base, so it covers the line at 0.82h where the
  // tower ends and the lamp room begins. The roof peak reaches 1.08h, which makes the whole
  // building a little taller than h.
  shapes::roundedRect(cr, x - tw * 0.75, baseY - h * 0.84, tw * 1.5, h * 0.035, 1.5);
  fx::setColour(cr, Rgb::hex(0xd23a4c));
  cairo_fill(cr);
}

void sailboat(cairo_t* cr, double x, double y, double s) {
  // y is the deck line: the hull hangs 0.3s below it and the sails rise up to 1.5s above. No mast
  // is drawn, and the 0.08s gap between the two sails stands in for it.
  cairo_move_to(cr, x - s, y);
  cairo_line_to(cr, x + s, y);
  cairo_line_to(cr, x + s * 0.7, y + s * 0.3);
  cairo_line_to(cr, x - s * 0.7, y + s * 0.3);
  cairo_close_path(cr);
  fx::setColour(cr, Rgb::hex(0x7a4a3a));
  cairo_fill(cr);
  cairo_move_to(cr, x, y - s * 0.05);
  cairo_line_to(cr, x, y - s * 1.5);
  cairo_line_to(cr, x + s * 0.8, y - s * 0.15);
  cairo_close_path(cr);
  fx::setColour(cr, palette::kCream);
  cairo_fill(cr);
  cairo_move_to(cr, x - s * 0.08, y - s * 0.2);
  cairo_line_to(cr, x - s * 0.08, y - s * 1.2);
  cairo_line_to(cr, x - s * 0.7, y - s * 0.2);
  cairo_close_path(cr);
  fx::setColour(cr, palette::kCoral);
  cairo_fill(cr);
}

void bench(cairo_t* cr, double x, double baseY, double w) {
  const Rgb wood = Rgb::hex(0x9a5a3a);
  // x is the bench's left edge here, not its centre as in most of the other props, and all heights
  // are fractions of the width. The dark legs are filled after the wood and so pass in front of
  // the slats and seat.
  for (int i = 0; i < 2; ++i) shapes::roundedRect(cr, x, baseY - w * (0.55 + i * 0.14), w, w * 0.09, 2);
  shapes::roundedRect(cr, x - w * 0.04, baseY - w * 0.3, w * 1.08, w * 0.1, 2);
  fx::setColour(cr, wood);
  cairo_fill(cr);
  for (double lx : {x + w * 0.08, x + w * 0.86}) shapes::roundedRect(cr, lx, baseY - w * 0.62, w * 0.06, w * 0.62, 2);
  fx::setColour(cr, Rgb::hex(0x3a2f4a));
  cairo_fill(cr);
}

void leaf(cairo_t* cr, double x, double y, double s, double angle, Rgb c) {
  cairo_save(cr);
  // The leaf is built around the origin, 2s long from tip to tip, so it turns about its own
  // middle. Save and restore keep the rotation from leaking into the next shape.
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, -s, 0);
  cairo_curve_to(cr, -s * 0.3, -s * 0.7, s * 0.5, -s * 0.5, s, 0);
  cairo_curve_to(cr, s * 0.5, s * 0.5, -s * 0.3, s * 0.7, -s, 0);
  cairo_close_path(cr);
  fx::setColour(cr, c);
  cairo_fill(cr);
  cairo_restore(cr);
}

void tent(cairo_t* cr, double x, double baseY, double w) {
  // The height follows from w, so for w = 150 the tent is 112.5 px high and 165 px wide at the
  // ground. The pole tip drawn last is a fixed 10 px whatever the size.
  const double h = w * 0.75;
  shapes::roundedPolygon(cr, {{x, baseY - h}, {x + w * 0.55, baseY}, {x - w * 0.55, baseY}}, 4);
  fx::fillVertical(cr, baseY - h, Rgb::hex(0xff9a5a), baseY, Rgb::hex(0xd9603a));
  shapes::roundedPolygon(cr, {{x, baseY - h * 0.62}, {x + w * 0.18, baseY}, {x - w * 0.18, baseY}}, 2);
  fx::setColour(cr, Rgb::hex(0xffe3a0));
  cairo_fill(cr);
  cairo_move_to(cr, x, baseY - h);
  cairo_line_to(cr, x, baseY - h - 10);
  fx::setColour(cr, Rgb::hex(0x6b4a3a));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void campfire(cairo_t* cr, double x, double baseY, double s) {
  // The glow reaches six times s and goes down first, so the logs and flames stay crisp on top of
  // it.
  fx::halo(cr, x, baseY - s * 0.5, s * 6, Rgb::hex(0xffa050), 0.45);
  for (double a : {-0.35, 0.35}) {
    cairo_save(cr);
    cairo_translate(cr, x, baseY - s * 0.12);
    cairo_rotate(cr, a);
    shapes::roundedRect(cr, -s * 0.8, -s * 0.1, s * 1.6, s * 0.22, s * 0.1);
    fx::setColour(cr, Rgb::hex(0x6b3f2a));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  const Rgb flames[3] = {Rgb::hex(0xff6a3a), Rgb::hex(0xffa63a), Rgb::hex(0xffe27a)};
  // Flames go from large and red to small and yellow, each over the last. The centre drops as the
  // size shrinks, so y plus size stays at baseY - 0.1s. With s = 36 the sizes are 27, 19.44 and
  // 11.88, and that sum is 3.6 px above the base for all three.
  for (int i = 0; i < 3; ++i) {
    const double k = 1.0 - i * 0.28;
    shapes::drop(cr, x, baseY - s * 0.75 * k - s * 0.1, s * 0.75 * k);
    fx::setColour(cr, flames[i]);
    cairo_fill(cr);
  }
}

void waterfall(cairo_t* cr, double x0, double x1, double top, double bottom, Rng& rng) {
  cairo_rectangle(cr, x0, top, x1 - x0, bottom - top);
  fx::fillVertical(cr, top, Rgb::hex(0xcff4ff), bottom, Rgb::hex(0x8fd8f0));
  // The round cap stays set on the context after this function returns, so later strokes in the
  // same scene keep it unless they choose another.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // A streak may start 20 px above the bottom and be 50 px long, so it can run up to 30 px past
  // the fall. In the jungle scene the pool is painted afterwards and covers that overrun. Each
  // streak is stroked alone because its width is random.
  for (int i = 0; i < 40; ++i) {
    const double x = rng.range(x0 + 3, x1 - 3), y = rng.range(top, bottom - 20);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + rng.range(15, 50));
    fx::setColour(cr, Rgb{1, 1, 1}, 0.5);
    cairo_set_line_width(cr, rng.range(1.5, 3.5));
    cairo_stroke(cr);
  }
  for (int i = 0; i < 14; ++i) {
    shapes::circle(cr, rng.range(x0 - 20, x1 + 20), bottom + rng.range(-12, 6), rng.range(8, 18));
    fx::setColour(cr, Rgb{1, 1, 1}, 0.55);
    cairo_fill(cr);
  }
}

void bigLeaf(cairo_t* cr, double x, double y, double s, double angle, Rgb c) {
  cairo_save(cr);
  // The stem end is the origin and the tip lies 1.3s along the angle, unlike leaf, which turns
  // about its centre. Positive angles turn clockwise on screen. The gradient is set up in the
  // rotated space, so it runs across the blade whichever way the leaf points.
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, s * 0.4, -s * 0.45, s * 1.1, -s * 0.35, s * 1.3, 0);
  cairo_curve_to(cr, s * 1.1, s * 0.35, s * 0.4, s * 0.45, 0, 0);
  cairo_close_path(cr);
  fx::fillVertical(cr, -s * 0.4, c.lighter(0.15), s * 0.4, c.darker(0.15));
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, s * 1.2, 0);
  for (int i = 1; i < 5; ++i) {
    cairo_move_to(cr, s * 0.25 * i, 0);
    cairo_line_to(cr, s * 0.25 * i + s * 0.15, -s * 0.22);
    cairo_move_to(cr, s * 0.25 * i, 0);
    cairo_line_to(cr, s * 0.25 * i + s * 0.15, s * 0.22);
  }
  fx::setColour(cr, c.lighter(0.35), 0.6);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void aurora(cairo_t* cr, double yBase, double amp, double phase, Rgb c) {
  cairo_move_to(cr, -10, yBase);
  // The outline runs left to right along the lower hem, then back along an upper edge about 90 px
  // higher. The two edges use different wavelengths, so the curtain's width varies instead of
  // looking like a shifted copy.
  for (double x = -10; x <= W + 10; x += 6) {
    cairo_line_to(cr, x, yBase + amp * std::sin(x / 130.0 + phase) + amp * 0.4 * std::sin(x / 47.0 + phase * 2));
  }
  for (double x = W + 10; x >= -10; x -= 6) {
    cairo_line_to(cr, x, yBase - 90 + amp * 0.8 * std::sin(x / 150.0 + phase + 0.6));
  }
  cairo_close_path(cr);
  // Opacity peaks three quarters of the way down, which puts the brightest light near the hem. For
  // yBase = 200 and amp = 30 the gradient runs from y 100 to 230 and peaks at 197.5.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, yBase - 100, 0, yBase + amp);
  cairo_pattern_add_color_stop_rgba(g, 0.0, c.r, c.g, c.b, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.75, c.r, c.g, c.b, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1.0, c.r, c.g, c.b, 0.05);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void firework(cairo_t* cr, double x, double y, double r, Rgb c) {
  fx::halo(cr, x, y, r * 1.4, c, 0.25);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Eighteen rays stand 20 degrees apart and share one stroke. The centre stays open out to 0.3r.
  for (int i = 0; i < 18; ++i) {
    const double a = 2 * kPi * i / 18.0;
    cairo_move_to(cr, x + std::cos(a) * r * 0.3, y + std::sin(a) * r * 0.3);
    cairo_line_to(cr, x + std::cos(a) * r * 0.85, y + std::sin(a) * r * 0.85);
  }
  fx::setColour(cr, c, 0.85);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // The half step turns the sparks by 10 degrees, so each one sits in the gap between two rays and
  // beyond their ends.
  for (int i = 0; i < 18; ++i) {
    const double a = 2 * kPi * (i + 0.5) / 18.0;
    shapes::circle(cr, x + std::cos(a) * r, y + std::sin(a) * r, 2.2);
  }
  fx::setColour(cr, c.lighter(0.5));
  cairo_fill(cr);
}

void lanterns(cairo_t* cr, double y, double sag) {
  cairo_move_to(cr, -10, y);
  cairo_curve_to(cr, W * 0.3, y + sag, W * 0.7, y + sag, W + 10, y);
  fx::setColour(cr, Rgb::hex(0x1a1238));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  const Rgb colours[3] = {palette::kCoral, palette::kGold, palette::kRose};
  for (int i = 1; i < 10; ++i) {
    // The cord is a cubic whose height is y + 3t(1 - t) * sag, and py uses the same formula plus
    // 10 px to hang the lantern below it. With y = 20 and sag = 60 the middle lantern is at 20 +
    // 45 + 10 = 75. The horizontal position is a plain even spacing, close to the curve's own but
    // not identical. Steps 0 and 10 are left out because they lie off the canvas.
    const double t = i / 10.0;
    const double px = -10 + (W + 20) * t;
    const double py = y + sag * 0.75 * 4 * t * (1 - t) + 10;
    fx::halo(cr, px, py, 26, colours[i % 3], 0.4);
    shapes::ellipse(cr, px, py, 9, 11);
    fx::setColour(cr, colours[i % 3]);
    cairo_fill(cr);
  }
}

void mushroom(cairo_t* cr, double x, double baseY, double s) {
  shapes::roundedRect(cr, x - s * 0.18, baseY - s * 0.6, s * 0.36, s * 0.6, s * 0.12);
  fx::setColour(cr, palette::kCream);
  cairo_fill(cr);
  // The cap starts 0.1s below the top of the stalk and hides its end. Its control points lie at
  // 1.15s, but a cubic reaches only three quarters of the way to them, so the top is at 0.9875s
  // and the mushroom is just under s tall.
  cairo_move_to(cr, x - s * 0.6, baseY - s * 0.5);
  cairo_curve_to(cr, x - s * 0.6, baseY - s * 1.15, x + s * 0.6, baseY - s * 1.15, x + s * 0.6, baseY - s * 0.5);
  cairo_close_path(cr);
  fx::setColour(cr, Rgb::hex(0xe8434f));
  cairo_fill(cr);
  for (const auto& d : {std::make_pair(-0.25, -0.72), std::make_pair(0.2, -0.8), std::make_pair(0.38, -0.6)}) {
    shapes::circle(cr, x + d.first * s, baseY + d.second * s, s * 0.08);
  }
  fx::setColour(cr, palette::kCream);
  cairo_fill(cr);
}

void lightRays(cairo_t* cr, double x, double y) {
  for (int i = 0; i < 5; ++i) {
    // Angles grow downwards from the horizontal, so the rays fan from 0.9 rad, down and to the
    // right, to about 1.6, almost straight down. Each is 0.06 wide in steps of 0.16, which leaves
    // a gap between neighbours. A length of 900 carries them across the scene.
    const double a = 0.9 + i * 0.16;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a) * 900, y + std::sin(a) * 900);
    cairo_line_to(cr, x + std::cos(a + 0.06) * 900, y + std::sin(a + 0.06) * 900);
    cairo_close_path(cr);
  }
  fx::setColour(cr, Rgb::hex(0xfffbe0), 0.16);
  cairo_fill(cr);
}

void meadowFlowers(cairo_t* cr, Rng& rng, int count, double y0, double y1, const Ridge* ground) {
  const Rgb colours[5] = {palette::kRose, palette::kGold, palette::kCream, palette::kLavender, palette::kCoral};
  for (int i = 0; i < count; ++i) {
    const double x = rng.range(0, W);
    double y = rng.range(y0, y1);
    // A larger y is lower on screen, so a flower that would float above the ridge is moved to at
    // least 6 px below its edge. The new random offset keeps the moved flowers from lining up
    // along the ridge. A null ground skips this test, which suits a flat lawn. The result may end
    // up below y1.
    if (ground != nullptr && y < ground->yAt(x) + 6) y = ground->yAt(x) + 6 + rng.range(0, 20);
    // The random part of the size is scaled by y / H, so flowers lower in the picture, and so
    // nearer the viewer, tend to be bigger.
    scenery::flower(cr, x, y, 3 + 4 * rng.uniform() * (y / H), colours[i % 5], palette::kGold.darker(0.1));
  }
}

// ---- scenes ----------------------------------------------------------------------------

Placement beach(cairo_t* cr, Rng& rng) {
  scenery::sky(cr, W, H, {{0, Rgb::hex(0x62b6ef)}, {0.45, Rgb::hex(0xb5e2f7)}, {0.52, Rgb::hex(0xffe4c8)}});
  scenery::sun(cr, 150, 110, 42, Rgb::hex(0xffd36b), Rgb::hex(0xfff1c0));
  scenery::cloud(cr, 420, 90, 34, Rgb{1, 1, 1}, 0.85);
  scenery::cloud(cr, 660, 150, 24, Rgb{1, 1, 1}, 0.7);
  scenery::water(cr, 250, W, 380, Rgb::hex(0x55c8d8), Rgb::hex(0x2a8fc0), rng, Rgb{1, 1, 1}, 1.2);
  Ridge shore(350, 14, 900, 11);
  shore.fill(cr, W, H, Rgb::hex(0xfff1c8), Rgb::hex(0xf2c27e));
  cairo_move_to(cr, 0, shore.yAt(0) - 3);
  // The foam follows the sand's own edge, so it has to read the same Ridge that was just filled.
  // The ripple of 2.5 px around an offset of 3 keeps the line's centre between 0.5 and 5.5 px
  // above the sand.
  for (double x = 0; x <= W; x += 4) cairo_line_to(cr, x, shore.yAt(x) - 3 + 2.5 * std::sin(x / 9.0));
  fx::setColour(cr, Rgb{1, 1, 1}, 0.85);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  scenery::palm(cr, 95, 478, 300, 0.22, Rgb::hex(0x3fae6a), Rgb::hex(0xb07a50));
  umbrella(cr, 330, 440, 150);
  starfish(cr, 430, 478, 14, palette::kCoral);
  starfish(cr, 700, 430, 9, Rgb::hex(0xffa45a));
  // Multiplication and remainder bind before the addition, so x is 250 plus (i * 97) % 300. The
  // pebbles land at x 250, 347, 444, 541 and 338, a scattered look that uses no random numbers.
  for (int i = 0; i < 5; ++i) shapes::circle(cr, 250 + i * 97 % 300, 400 + (i * 37) % 90, 3);
  fx::setColour(cr, Rgb::hex(0xe3b27a));
  cairo_fill(cr);
  return {560, 480, 250, false};
}

Placement mountain(cairo_t* cr, Rng& rng) {
  scenery::sky(cr, W, H, {{0, Rgb::hex(0x6faaf0)}, {0.6, Rgb::hex(0xd6ecff)}});
  scenery::cloud(cr, 160, 100, 30, Rgb{1, 1, 1}, 0.8);
  scenery::cloud(cr, 600, 70, 26, Rgb{1, 1, 1}, 0.7);
  scenery::mountains(cr, {{140, 150, 230}, {430, 95, 260}, {700, 165, 210}}, 380, Rgb::hex(0x8a90d8),
                     Rgb::hex(0x5a5aa8), Rgb::hex(0xf6f8ff));
  scenery::mountains(cr, {{280, 210, 200}, {610, 235, 190}}, 390, Rgb::hex(0x6c70bf), Rgb::hex(0x484a98),
                     Rgb::hex(0xeef2ff));
  Ridge meadow(390, 16, 800, 21);
  meadow.fill(cr, W, H, Rgb::hex(0x8fd07e), Rgb::hex(0x4e9a5a));
  // Even steps with a jitter of 8 px keep the pines between x 12 and 380, clear of the figure at
  // 560. The extra 12 px sets each trunk into the meadow so that it does not hover on the curve.
  for (int i = 0; i < 9; ++i) {
    const double x = 20 + i * 44 + rng.range(-8, 8);
    scenery::pine(cr, x, meadow.yAt(x) + 12, rng.range(70, 110), Rgb::hex(0x2f7a4e), false);
  }
  Ridge front(455, 10, 600, 22);
  front.fill(cr, W, H, Rgb::hex(0x7cc46a), Rgb::hex(0x4a9450));
  meadowFlowers(cr, rng, 40, 440, H, &front);
  return {560, 488, 250, false};
}

Placement forest(cairo_t* cr, Rng& rng) {
  scenery::sky(cr, W, H, {{0, Rgb::hex(0xbfe4a8)}, {0.6, Rgb::hex(0xf3f5c8)}});
  lightRays(cr, 120, -40);
  // Layers go from far to near: the ground drops 50 px each time, the trees grow by 40 and their
  // number falls from 12 to 9 to 6. The colour mix is 0, 0.5 and 1. Dividing by 2.0 matters, as
  // integer division would turn the middle value into 0.
  for (int layer = 0; layer < 3; ++layer) {
    const Rgb c = Rgb::hex(0x8fbf92).mix(Rgb::hex(0x2b6a45), layer / 2.0);
    Ridge ground(300 + layer * 50, 10, 500, 31 + static_cast<std::uint64_t>(layer));
    ground.fill(cr, W, H, c, c.darker(0.1));
    for (int i = 0; i < 12 - layer * 3; ++i) {
      const double x = rng.range(-20, W + 20);
      if (layer == 2 && x > 460 && x < 660) continue;  // a clearing for the character
      scenery::pine(cr, x, ground.yAt(x) + 8, rng.range(120, 190) + layer * 40, c, false);
    }
  }
  Ridge path(455, 8, 700, 35);
  path.fill(cr, W, H, Rgb::hex(0x7dbb62), Rgb::hex(0x4a8a48));
  mushroom(cr, 380, 478, 30);
  mushroom(cr, 412, 482, 20);
  mushroom(cr, 700, 470, 24);
  for (int i = 0; i < 10; ++i) scenery::grassTuft(cr, rng.range(0, W), rng.range(465, 505), 14, Rgb::hex(0x3f7f3f));
  return {545, 488, 250, false};
}

Placement cityNight(cairo_t* cr, Rng& rng) {
  scenery::sky(cr, W, H, {{0, palette::kNightTop}, {0.4, palette::kNightMid}, {0.75, Rgb::hex(0x8a4f9a)}});
  scenery::stars(cr, rng, W, 260, 90, 0.9);
  scenery::moon(cr, 640, 90, 36);
  for (int i = 0; i < 12; ++i) {
    const double bw = rng.range(50, 90);
    scenery::building(cr, i * 68 - 20, 420, bw, rng.range(120, 220), Rgb::hex(0x3d2f80), Rgb::hex(0xffd58a), rng);
  }
  for (int i = 0; i < 8; ++i) {
    const double bw = rng.range(70, 110);
    const double x = i * 100 - 30;
    // With x = i * 100 - 30 this drops the buildings at 470 and 570 and opens the front row behind
    // the figure at 550. The test uses the left edge only, so it depends on this spacing.
    if (x > 460 && x < 620) continue;
    scenery::building(cr, x, 440, bw, rng.range(160, 290), Rgb::hex(0x2a1f60), Rgb::hex(0xffc76a), rng);
  }
  // The pavement starts at 430, above the front row's base line of 440, so it must follow the
  // buildings in order to cover their feet.
  cairo_rectangle(cr, 0, 430, W, H - 430);
  fx::fillVertical(cr, 430, Rgb::hex(0x3a2f6a), H, Rgb::hex(0x1f1846));
  cairo_rectangle(cr, 0, 430, W, 8);
  fx::setColour(cr, Rgb::hex(0x5a4a8a));
  cairo_fill(cr);
  // Street lamp.
  fx::halo(cr, 330, 300, 110, palette::kGold, 0.45);
  shapes::roundedRect(cr, 326, 300, 8, 175, 3);
  fx::setColour(cr, Rgb::hex(0x2a2248));
  cairo_fill(cr);
  shapes::roundedRect(cr, 314, 286, 32, 22, 6);
  fx::setColour(cr, Rgb::hex(0xffe9a8));
  cairo_fill(cr);
  // A faint pool of light on the ground, centred 3 px below the foot of the post, which ends at y
  // 475.
  shapes::ellipse(cr, 330, 478, 60, 10);
  fx::setColour(cr, palette::kGold, 0.18);
  cairo_fill(cr);
  return {550, 492, 245, true};
}

Placement desert(cairo_t* cr, Rng& rng) {
  scenery::sky(cr, W, H, {{0, Rgb::hex(0xff9f70)}, {0.4, Rgb::hex(0xffcf94)}, {0.7, Rgb::hex(0xffe9c4)}});
  scenery::sun(cr, 200, 190, 58, Rgb::hex(0xffb04a), Rgb::hex(0xffe0a0));
  Ridge far(330, 22, 700, 51);
  far.fill(cr, W, H, Rgb::hex(0xf2b27a), Rgb::hex(0xe39a62));
  // This cactus stands on the far dune and is drawn before the middle one, which can then overlap
  // its foot. It is 60 px tall against 150 for the near one, and that difference gives the depth.
  cactus(cr, 690, far.yAt(690) + 6, 60, Rgb::hex(0x4f9a72));
  Ridge mid(390, 26, 600, 52);
  mid.fill(cr, W, H, Rgb::hex(0xf6c488), Rgb::hex(0xe8a96a));
  Ridge near(450, 14, 900, 53);
  near.fill(cr, W, H, Rgb::hex(0xffd79e), Rgb::hex(0xf2b477));
  cactus(cr, 110, 470, 150, Rgb::hex(0x3f9a6a));
  for (int i = 0; i < 6; ++i) {
    shapes::ellipse(cr, rng.range(200, 740), rng.range(470, 505), rng.range(6, 14), rng.range(3, 6));
    fx::setColour(cr, Rgb::hex(0xc98a5a));
    cairo_fill(cr);
  }
  return {500, 486, 250, false};
}

Placement snow(cairo_t* cr, Rng& rng) {
  scenery::sky(cr, W, H, {{0, Rgb::hex(0x9cbdf0)}, {0.65, Rgb::hex(0xe6f0ff)}});
  Ridge far(300, 30, 700, 61);
  far.fill(cr, W, H, Rgb::hex(0xdde6fb), Rgb::hex(0xc8d4f2));
  for (int i = 0; i < 10; ++i) {
    const double x = rng.range(0, W);
    scenery::pine(cr, x, far.yAt(x) + 10, rng.range(70, 100), Rgb::hex(0x4f7aa0), true);
  }
  Ridge near(420, 18, 900, 62);
  near.fill(cr, W, H, Rgb::hex(0xf7f9ff), Rgb::hex(0xd6e0f6));
  scenery::pine(cr, 60, 470, 200, Rgb::hex(0x2f6a6a), true);
  scenery::pine(cr, 720, 440, 160, Rgb::hex(0x2f6a6a), true);
  snowman(cr, 250, 470, 150);
  // Snow falls over everything in the scene, but the figure is drawn after the scene returns, so
  // no flake crosses it.
  scenery::snowfall(cr, rng, W, H, 140, 3.2);
  return {520, 486, 250, false};
}

Placement lake(cairo_t* cr, Rng& rng) {
  scenery::sky(cr, W, H, {{0, Rgb::hex(0x5e4fc0)}, {0.3, Rgb::hex(0xb07ac8)}, {0.5, Rgb::hex(0xffb0a0)}, {0.55, Rgb::hex(0xffd0a0)}});
  scenery::stars(cr, rng, W, 120, 30, 0.7);
  // The sun reaches down to y 292 and the water begins at 280. Drawing the mountains and water
  // afterwards makes it sink behind them.
  scenery::sun(cr, 300, 262, 30, Rgb::hex(0xffb06a), Rgb::hex(0xffe0b0));
  scenery::mountains(cr, {{100, 180, 200}, {420, 150, 220}, {700, 190, 180}}, 280, Rgb::hex(0x6a4f9a),
                     Rgb::hex(0x4a3478), Rgb::hex(0xf4d8f0));
  scenery::water(cr, 280, W, H, Rgb::hex(0xd99ab8), Rgb::hex(0x5a4aa8), rng, Rgb::hex(0xffe6d0), 0.9);
  // The sun's reflection, broken into ripples.
  for (int i = 0; i < 14; ++i) {
    // The bars are centred on the sun's x of 300 and narrow as they come nearer: the half width
    // goes from 26 at y 288 to 10.4 at y 392.
    const double y = 288 + i * 8, half = 26 - i * 1.2;
    shapes::roundedRect(cr, 300 - half, y, half * 2, 3, 1.5);
  }
  fx::setColour(cr, Rgb::hex(0xffe0b0), 0.7);
  cairo_fill(cr);
  Ridge shore(440, 14, 800, 71);
  shore.fill(cr, W, H, Rgb::hex(0x5a8a6a), Rgb::hex(0x2f5a48));
  for (int i = 0; i < 14; ++i) {
    const double x = rng.range(0, 360);
    cairo_move_to(cr, x, shore.yAt(x) + 8);
    cairo_line_to(cr, x + rng.range(-4, 4), shore.yAt(x) - rng.range(25, 50));
    fx::setColour(cr, Rgb::hex(0x3a6a50));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  sailboat(cr, 560, 330, 22);
  return {600, 490, 245, false};
}

Placement garden(cairo_t* cr, Rng& rng) {
  scenery::sky(cr, W, H, {{0, Rgb::hex(0x86c8ff)}, {0.6, Rgb::hex(0xe3f5ff)}});
  scenery::sun(cr, 680, 80, 34, Rgb::hex(0xffd36b), Rgb::hex(0xfff1c0));
  scenery::cloud(cr, 220, 90, 30, Rgb{1, 1, 1}, 0.85);
  scenery::roundTree(cr, 130, 330, 230, Rgb::hex(0x5ab06a), Rgb::hex(0x8a5a3a));
  hedge(cr, 300, 80, Rgb::hex(0x4f9a5a));
  fence(cr, 330, 60);
  // The lawn starts at 380 while the pickets end at 390, so painting it after the fence buries
  // their lower ends and hides the hedge's flat bottom edge.
  cairo_rectangle(cr, 0, 380, W, H - 380);
  fx::fillVertical(cr, 380, Rgb::hex(0x98d880), H, Rgb::hex(0x5aa85a));
  // A stepping-stone path.
  for (int i = 0; i < 5; ++i) {
    // The stones shrink with distance, from radii of 30 by 9 at (300, 500) to 18 by 5 at (420,
    // 404).
    shapes::ellipse(cr, 300 + i * 30, 500 - i * 24, 30 - i * 3, 9 - i);
    fx::setColour(cr, Rgb::hex(0xe8dcc8));
    cairo_fill(cr);
  }
  meadowFlowers(cr, rng, 70, 390, H, nullptr);
  butterfly(cr, 380, 220, 12, palette::kLavender);
  butterfly(cr, 690, 260, 9, palette::kPeach);
  return {560, 488, 250, false};
}

Placement balloons(cairo_t* cr, Rng& rng) {
  scenery::sky(cr, W, H, {{0, Rgb::hex(0x7ab8ff)}, {0.55, Rgb::hex(0xffe8d0)}});
  scenery::cloud(cr, 120, 150, 26, Rgb{1, 1, 1}, 0.8);
  scenery::cloud(cr, 520, 60, 22, Rgb{1, 1, 1}, 0.75);
  balloon(cr, 260, 150, 46, palette::kCoral, palette::kGold);
  balloon(cr, 470, 110, 30, palette::kLavender, palette::kCream);
  balloon(cr, 690, 200, 38, palette::kMint, Rgb::hex(0x3fa0d0));
  const Rgb greens[3] = {Rgb::hex(0xb4dc8a), Rgb::hex(0x8ccc70), Rgb::hex(0x62b05a)};
  for (int i = 0; i < 3; ++i) {
    // Each hill sits 55 px lower than the one before, with smaller swells, darker grass and larger
    // trees. Only the nearest hill keeps a gap for the figure, since trees on the hills behind are
    // small enough to stand behind it.
    Ridge r(330 + i * 55, 24 - i * 4, 650 + i * 120, 91 + static_cast<std::uint64_t>(i));
    r.fill(cr, W, H, greens[i], greens[i].darker(0.12));
    for (int t = 0; t < 4; ++t) {
      const double x = rng.range(0, W);
      if (i == 2 && x > 460 && x < 660) continue;
      scenery::roundTree(cr, x, r.yAt(x) + 8, 40 + i * 15, greens[i].darker(0.3), Rgb::hex(0x7a5a3a));
    }
  }
  meadowFlowers(cr, rng, 25, 470, H, nullptr);
  return {560, 488, 250, false};
}

Placement harbour(cairo_t* cr, Rng& rng) {
  scenery::sky(cr, W, H, {{0, palette::kNightMid}, {0.35, Rgb::hex(0xa85a9a)}, {0.6, Rgb::hex(0xffb08a)}});
  scenery::stars(cr, rng, W, 140, 40, 0.8);
  scenery::water(cr, 300, W, H, Rgb::hex(0xd08aa0), Rgb::hex(0x2a2a7a), rng, Rgb::hex(0xffd0b0), 1.0);
  // A rocky headland for the lighthouse.
  shapes::roundedPolygon(cr, {{-20, 330}, {60, 318}, {190, 322}, {270, 338}, {330, 372}, {-20, 380}}, 14);
  fx::fillVertical(cr, 318, Rgb::hex(0x5a4a7a), 380, Rgb::hex(0x3a2f5a));
  shapes::ellipse(cr, 290, 368, 40, 12);
  fx::setColour(cr, Rgb::hex(0x4a3d6a));
  cairo_fill(cr);
  lighthouse(cr, 150, 340, 240);
  sailboat(cr, 430, 340, 24);
  Ridge pier(460, 8, 700, 102);
  pier.fill(cr, W, H, Rgb::hex(0x8a6a5a), Rgb::hex(0x5a3f3a));
  // Plank lines start on the pier's curved edge, so they use the same Ridge as the fill, and run
  // straight to the bottom of the canvas.
  for (double x = 10; x < W; x += 34) {
    cairo_move_to(cr, x, pier.yAt(x) + 2);
    cairo_line_to(cr, x, H);
  }
  fx::setColour(cr, Rgb::hex(0x4a3330), 0.5);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  return {560, 490, 245, true};
}

Placement autumn(cairo_t* cr, Rng& rng) {
  scenery::sky(cr, W, H, {{0, Rgb::hex(0xf2b88a)}, {0.6, Rgb::hex(0xfde8c8)}});
  scenery::sun(cr, 620, 110, 34, Rgb::hex(0xffc06a), Rgb::hex(0xffe6b0));
  const Rgb crowns[4] = {Rgb::hex(0xf08a3a), Rgb::hex(0xe0543a), Rgb::hex(0xf4c03a), Rgb::hex(0xc8643a)};
  Ridge back(340, 12, 700, 111);
  back.fill(cr, W, H, Rgb::hex(0xe8b070), Rgb::hex(0xd9a060));
  for (int i = 0; i < 7; ++i) {
    const double x = 30 + i * 115 + rng.range(-15, 15);
    scenery::roundTree(cr, x, back.yAt(x) + 10, rng.range(150, 220), crowns[i % 4], Rgb::hex(0x7a4a3a));
  }
  Ridge ground(430, 8, 900, 112);
  ground.fill(cr, W, H, Rgb::hex(0xe0a058), Rgb::hex(0xb8703a));
  // The path narrows with distance: 280 px wide at the bottom edge, from 240 to 520, and 80 px
  // wide at y 440, from 520 to 600.
  cairo_move_to(cr, 240, H);
  cairo_curve_to(cr, 320, 470, 420, 450, 520, 440);
  cairo_line_to(cr, 600, 440);
  cairo_curve_to(cr, 560, 460, 520, 490, 520, H);
  cairo_close_path(cr);
  fx::setColour(cr, Rgb::hex(0xf2d2a0));
  cairo_fill(cr);
  bench(cr, 80, 470, 120);
  // Leaves are scattered over the full height, sky included, so they read as falling as well as
  // fallen. They come last and may cross the trees and bench, but not the figure.
  for (int i = 0; i < 40; ++i) leaf(cr, rng.range(0, W), rng.range(0, H), rng.range(4, 8), rng.range(0, kPi), crowns[i % 4]);
  return {560, 486, 250, false};
}

Placement blossom(cairo_t* cr, Rng& rng) {
  scenery::sky(cr, W, H, {{0, Rgb::hex(0xb0dcff)}, {0.6, Rgb::hex(0xffe6f0)}});
  scenery::mountains(cr, {{600, 170, 220}}, 330, Rgb::hex(0xb4a8e0), Rgb::hex(0x9a8ad0), Rgb::hex(0xfaf6ff));
  Ridge hill(330, 14, 800, 121);
  hill.fill(cr, W, H, Rgb::hex(0xaee0a0), Rgb::hex(0x7cc07a));
  // The comparison with 250.0 is exact because x comes straight from this list. If that tree is
  // moved, the value in the test has to change with it, or the tree takes the larger size.
  for (double x : {80.0, 250.0, 700.0}) {
    scenery::roundTree(cr, x, hill.yAt(x) + 60, x == 250.0 ? 200 : 250, Rgb::hex(0xffb0cc), Rgb::hex(0x6a4040));
  }
  // A stream with a little arched bridge.
  cairo_move_to(cr, 0, 420);
  cairo_curve_to(cr, 200, 400, 400, 450, W, 410);
  cairo_line_to(cr, W, 440);
  cairo_curve_to(cr, 400, 480, 200, 430, 0, 455);
  cairo_close_path(cr);
  fx::setColour(cr, Rgb::hex(0x8ad0f0));
  cairo_fill(cr);
  // Deck, then rail and posts.
  cairo_move_to(cr, 292, 446);
  cairo_curve_to(cr, 320, 398, 400, 398, 428, 452);
  fx::setColour(cr, Rgb::hex(0xb8323f));
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  cairo_move_to(cr, 300, 420);
  cairo_curve_to(cr, 325, 378, 395, 378, 420, 426);
  fx::setColour(cr, Rgb::hex(0xe2485a));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    // The posts start on a parabola that stands in for the deck's curve. It shares the deck's end
    // heights, as t = 0 gives 446 and t = 1 gives 452, with the 6 * t term adding the slight tilt.
    // The five posts use t from 0.1 to 0.9, which is x 312 to 408.
    const double t = 0.1 + i * 0.2;
    const double x = 300 + 120 * t;
    const double yDeck = 446 - 4 * t * (1 - t) * 54 + 6 * t;
    cairo_move_to(cr, x, yDeck);
    cairo_line_to(cr, x, yDeck - 24);
  }
  // No colour is set here, so the posts take the rail's red from the stroke before.
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (int i = 0; i < 60; ++i) {
    shapes::ellipse(cr, rng.range(0, W), rng.range(0, H), rng.range(2, 4), rng.range(1.5, 2.5));
    fx::setColour(cr, Rgb::hex(0xffc4d8), 0.85);
    cairo_fill(cr);
  }
  return {570, 488, 250, false};
}

Placement campsite(cairo_t* cr, Rng& rng) {
  scenery::sky(cr, W, H, {{0, palette::kNightTop}, {0.45, palette::kNightHigh}, {0.7, palette::kNightMid}});
  scenery::stars(cr, rng, W, 320, 220, 1.0);
  scenery::moon(cr, 640, 80, 26);
  Ridge far(330, 20, 600, 131);
  far.fill(cr, W, H, palette::kHillFar, palette::kHillMid);
  for (int i = 0; i < 14; ++i) {
    const double x = rng.range(0, W);
    scenery::pine(cr, x, far.yAt(x) + 10, rng.range(80, 130), Rgb::hex(0x2a2060), false);
  }
  Ridge ground(430, 8, 800, 132);
  ground.fill(cr, W, H, Rgb::hex(0x3a3a6a), Rgb::hex(0x22204a));
  tent(cr, 190, 450, 150);
  campfire(cr, 390, 474, 36);
  // The fireflies come after the tent and fire so that their light is not covered by the ground or
  // the trees.
  for (int i = 0; i < 8; ++i) scenery::firefly(cr, rng.range(50, 740), rng.range(330, 440), 2);
  return {560, 486, 245, true};
}

Placement jungle(cairo_t* cr, Rng& rng) {
  scenery::sky(cr, W, H, {{0, Rgb::hex(0x8edcc8)}, {0.6, Rgb::hex(0xe6fff4)}});
  // Cliffs either side of a waterfall.
  shapes::roundedPolygon(cr, {{-20, 60}, {230, 40}, {290, 360}, {-20, 380}}, 20);
  fx::fillVertical(cr, 40, Rgb::hex(0x5aa070), 380, Rgb::hex(0x3a7a58));
  shapes::roundedPolygon(cr, {{380, 30}, {W + 20, 60}, {W + 20, 380}, {350, 360}}, 20);
  fx::fillVertical(cr, 30, Rgb::hex(0x5aa070), 380, Rgb::hex(0x3a7a58));
  // The water spans x 250 to 370 and overlaps both cliff edges, so it must follow them. The pool
  // drawn next starts 10 px above the bottom of the fall and hides where it ends.
  waterfall(cr, 250, 370, 40, 360, rng);
  cairo_rectangle(cr, 0, 350, W, 60);
  fx::fillVertical(cr, 350, Rgb::hex(0x7fd6e6), 410, Rgb::hex(0x4aa8c8));
  Ridge bank(420, 8, 700, 141);
  bank.fill(cr, W, H, Rgb::hex(0x6ab86a), Rgb::hex(0x3f8a4a));
  // The side leaves start 10 px outside the canvas and the bottom one 10 px below it, so their
  // stem ends stay out of view and they frame the picture.
  bigLeaf(cr, -10, 120, 120, 0.4, Rgb::hex(0x2f8a4a));
  bigLeaf(cr, -10, 260, 140, -0.2, Rgb::hex(0x3a9a50));
  bigLeaf(cr, W + 10, 200, 130, kPi - 0.3, Rgb::hex(0x2f8a4a));
  bigLeaf(cr, 20, H + 10, 150, -0.9, Rgb::hex(0x3a9a50));
  for (int i = 0; i < 6; ++i) scenery::flower(cr, rng.range(20, 440), rng.range(450, 505), 8, Rgb::hex(0xff6a8a), palette::kGold);
  return {560, 488, 250, false};
}

Placement auroraScene(cairo_t* cr, Rng& rng) {
  scenery::sky(cr, W, H, {{0, palette::kNightTop}, {0.5, palette::kNightHigh}, {0.8, Rgb::hex(0x2f2f7a)}});
  scenery::stars(cr, rng, W, 330, 180, 0.9);
  // The three curtains are translucent, so the stars drawn before them still show through, and
  // they tint one another where they overlap. Different phases keep their folds from lining up.
  aurora(cr, 200, 30, 0.0, Rgb::hex(0x7fffc0));
  aurora(cr, 150, 26, 1.7, Rgb::hex(0xb08aff));
  aurora(cr, 250, 20, 3.1, Rgb::hex(0x5fe8d0));
  Ridge far(350, 16, 600, 151);
  far.fill(cr, W, H, Rgb::hex(0x8a90c8), Rgb::hex(0x6a70b0));
  for (int i = 0; i < 12; ++i) {
    const double x = rng.range(0, W);
    scenery::pine(cr, x, far.yAt(x) + 8, rng.range(70, 110), Rgb::hex(0x2a2a5a), true);
  }
  Ridge near(430, 10, 900, 152);
  near.fill(cr, W, H, Rgb::hex(0xdfe4ff), Rgb::hex(0xa8b0e0));
  return {540, 486, 250, false};
}

Placement fireworks(cairo_t* cr, Rng& rng) {
  scenery::sky(cr, W, H, {{0, palette::kNightTop}, {0.5, palette::kNightMid}, {0.75, Rgb::hex(0x6a3f93)}});
  scenery::stars(cr, rng, W, 300, 70, 0.7);
  // The bursts come before the skyline, so any building that reaches them stands in front. The
  // water then starts at 380, exactly on the buildings' base line.
  firework(cr, 150, 120, 60, palette::kGold);
  firework(cr, 420, 80, 48, palette::kRose);
  firework(cr, 650, 150, 56, palette::kMint);
  firework(cr, 300, 200, 32, palette::kLavender);
  for (int i = 0; i < 11; ++i) {
    scenery::building(cr, i * 72 - 10, 380, rng.range(50, 80), rng.range(70, 170), Rgb::hex(0x2a1f60), Rgb::hex(0xffc76a), rng);
  }
  scenery::water(cr, 380, W, H, Rgb::hex(0x3a2f80), Rgb::hex(0x1a1448), rng, palette::kGold, 1.3);
  Ridge quay(455, 4, 900, 161);
  quay.fill(cr, W, H, Rgb::hex(0x4a3f7a), Rgb::hex(0x2a2250));
  lanterns(cr, 20, 60);
  return {560, 490, 245, true};
}

using ScenePainter = Placement (*)(cairo_t*, Rng&);
// Indexed by level - 1, and the order must match kOutfits row by row. Too many entries fail to
// compile, but too few would leave null pointers at the end, so raising kLevels means adding a
// scene and an outfit together.
constexpr ScenePainter kScenes[GalleryPainter::kLevels] = {
    beach, mountain, forest, cityNight, desert, snow, lake, garden,
    balloons, harbour, autumn, blossom, campsite, jungle, auroraScene, fireworks};

// The cast: each level dresses its two characters for the scene.
struct Outfit {
  // The rows below are filled in by position, and these eight colours share one type, so swapping
  // two of them still compiles and only shows in the picture. Skin, accent, scarf and pose apply
  // to both characters, while hair, clothes and hat are chosen per variant.
  std::uint32_t skin, maleHair, femaleHair, maleTop, maleBottom, femaleTop, femaleBottom, accent;
  Hat maleHat, femaleHat;
  bool scarf;
  Pose pose;
};
// Row for row with kScenes: level 6, for example, reads index 5, the snow scene, and gets beanies
// and a scarf for both characters.
constexpr Outfit kOutfits[GalleryPainter::kLevels] = {
    {0xf2c9a5, 0x4a2f22, 0x6b3a22, 0xffb347, 0x3a6ab0, 0x33b5a5, 0xffd36b, 0xff7d6b, Hat::Cap, Hat::SunHat, false, Pose::Wave},
    {0xc98e66, 0x2a1d1a, 0x2a1d1a, 0xe2485a, 0x4a4a7a, 0xffb347, 0x6a4bc4, 0x3f8fd8, Hat::None, Hat::None, false, Pose::Cheer},
    {0xf0c7a0, 0xa0522d, 0xd9a441, 0xffd36b, 0x5a4a3a, 0xe2485a, 0xffd36b, 0xff8fb1, Hat::None, Hat::None, false, Pose::Relaxed},
    {0x8d5a3b, 0x1e1a26, 0x1e1a26, 0x7fd0ff, 0x3a3f6e, 0xffc36b, 0x6a4bc4, 0xff8fb1, Hat::None, Hat::None, false, Pose::Wave},
    {0xe8b48f, 0x5a3a2a, 0x5a3a2a, 0x3fa0d0, 0xf2e6d0, 0x5ac0a0, 0xff7d6b, 0xfff1d6, Hat::SunHat, Hat::SunHat, false, Pose::Relaxed},
    {0xf5d0b0, 0x6b4226, 0xd9a441, 0x3f7fd8, 0x3a3f6e, 0x9a5fd8, 0x4a4a7a, 0xe2485a, Hat::Beanie, Hat::Beanie, true, Pose::Wave},
    {0xa8714d, 0x2a1d1a, 0x3b2a20, 0xfff1d6, 0x4a5a8a, 0xffd36b, 0x3f8fd8, 0xff8fb1, Hat::None, Hat::None, false, Pose::Relaxed},
    {0xf2c9a5, 0xd9a441, 0xa0522d, 0xff8fb1, 0x4a6ab0, 0xb9a4ff, 0xffd36b, 0xff7d6b, Hat::Cap, Hat::None, false, Pose::Cheer},
    {0x8d5a3b, 0x1e1a26, 0x1e1a26, 0xffd36b, 0x3f5a9a, 0xff7d6b, 0xfff1d6, 0x86e3c6, Hat::None, Hat::None, false, Pose::Wave},
    {0xe8b48f, 0x4a2f22, 0x4a2f22, 0xfff1d6, 0x2a3a6a, 0x7fd0ff, 0xfff1d6, 0xe2485a, Hat::Cap, Hat::None, false, Pose::Relaxed},
    {0xf0c7a0, 0x6b3a22, 0xa0522d, 0x5a8a5a, 0x5a4a3a, 0x6a4bc4, 0xffd36b, 0xffb347, Hat::None, Hat::Beanie, true, Pose::Wave},
    {0xc98e66, 0x2a1d1a, 0x2a1d1a, 0x86e3c6, 0x4a4a7a, 0xffd0e0, 0xe2485a, 0xff8fb1, Hat::None, Hat::None, false, Pose::Cheer},
    {0xf5d0b0, 0x5a3a2a, 0xd9a441, 0xe2485a, 0x3a3f6e, 0x3fa0d0, 0xffd36b, 0xffcf6e, Hat::Beanie, Hat::None, false, Pose::Relaxed},
    {0xa8714d, 0x1e1a26, 0x1e1a26, 0xffb347, 0x5a4a3a, 0xffe27a, 0xff7d6b, 0xff6a8a, Hat::Cap, Hat::None, false, Pose::Wave},
    {0xf2c9a5, 0xa0522d, 0x6b3a22, 0x3f7fd8, 0x3a3f6e, 0xe2485a, 0x4a4a7a, 0xffcf6e, Hat::Beanie, Hat::Beanie, true, Pose::Cheer},
    {0x8d5a3b, 0x2a1d1a, 0x2a1d1a, 0xffcf6e, 0x3a3f6e, 0xff8fb1, 0xb9a4ff, 0x86e3c6, Hat::None, Hat::None, false, Pose::Cheer},
};

}  // namespace

// level counts from 1 and must lie between 1 and kLevels, because level - 1 indexes both tables
// directly.
void GalleryPainter::paint(Surface& s, int level, bool female) {
  cairo_t* cr = s.cr();
  const int i = level - 1;
  // The seed depends on the level and not on female, so both variants of a level start from the
  // same random state and share a backdrop. Each call builds a new generator, so adding a random
  // draw to one scene shifts what follows in that scene and leaves the other levels alone.
  Rng rng(0x9a11e7ULL + static_cast<std::uint64_t>(level) * 7919ULL);
  // The scene has to run before anything else is drawn, because its sky would cover the figure and
  // because the figure's position comes out of it.
  const Placement at = kScenes[i](cr, rng);
  const Outfit& o = kOutfits[i];
  Figure f;
  f.female = female;
  f.skin = Rgb::hex(o.skin);
  f.hair = Rgb::hex(female ? o.femaleHair : o.maleHair);
  f.top = Rgb::hex(female ? o.femaleTop : o.maleTop);
  f.bottom = Rgb::hex(female ? o.femaleBottom : o.maleBottom);
  f.accent = Rgb::hex(o.accent);
  f.hat = female ? o.femaleHat : o.maleHat;
  f.scarf = o.scarf;
  f.pose = o.pose;
  // The glow goes down before the figure so that it shines from behind. For the harbour, with
  // height 245 and feet at 490, it is centred at y 367.5 with a radius of 196.
  if (at.warmLight) fx::halo(cr, at.x, at.feetY - at.height * 0.5, at.height * 0.8, palette::kGold, 0.22);
  f.draw(cr, at.x, at.feetY, at.height);
}

}  // namespace pfgen
