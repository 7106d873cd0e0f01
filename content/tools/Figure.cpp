/*
 * Draws a standing cartoon character, built from simple inked shapes, at a given spot and height.
 * All the parts share one coordinate system with the feet at y = 0, the middle of the body at x =
 * 0 and negative y pointing up. Parts are painted from back to front, and many joints are hidden
 * just by letting a later part overlap an earlier one, so both the order of the calls and the
 * overlapping coordinates matter.
 */
#include "Figure.h"

#include <cmath>

#include "Effects.h"
#include "Palette.h"
#include "Shapes.h"

namespace pfgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLine = 1.5;  // outline width in figure units (the figure is 100 units tall)
// The head spans y from -96 to -68 and so dips one unit below the top of the body at -69.
constexpr double kHeadY = -82.0;
constexpr double kHeadR = 14.0;

// Uses up the current path, so the next shape starts afresh. The line is centred on the edge and
// covers 0.75 units of the fill.
void inked(cairo_t* cr, Rgb fill) {
  fx::setColour(cr, fill);
  cairo_fill_preserve(cr);
  fx::setColour(cr, palette::kInk);
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
}

// A limb as a thick round-capped stroke with an ink rim.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double width, Rgb c) {
  // The first pass lays a wider ink stroke and the second the colour on top, leaving a rim of
  // kLine on both sides: a width of 5 is inked at 8. The middle point serves as both control
  // points, so the limb bends towards it without reaching it.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x1, y1, x1, y1, x2, y2);
    if (pass == 0) {
      fx::setColour(cr, palette::kInk);
      cairo_set_line_width(cr, width + kLine * 2.0);
    } else {
      fx::setColour(cr, c);
      cairo_set_line_width(cr, width);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

}  // namespace

void Figure::draw(cairo_t* cr, double x, double feetY, double height) const {
  cairo_save(cr);
  cairo_translate(cr, x, feetY);
  // A height of 400 gives a scale of 4 and outlines 6 pixels wide. Hats and cheering hands reach
  // above the 100 units, so leave room over the figure.
  const double k = height / 100.0;
  cairo_scale(cr, k, k);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  // Ground shadow.
  shapes::ellipse(cr, 0, 0, 20, 3.6);
  fx::setColour(cr, Rgb{0.05, 0.03, 0.12}, 0.28);
  cairo_fill(cr);

  if (female) {
    // Long hair falls behind the shoulders.
    cairo_new_path(cr);
    cairo_move_to(cr, -15.5, kHeadY);
    cairo_curve_to(cr, -17.5, -66, -16, -60, -11, -58);
    cairo_line_to(cr, 11, -58);
    cairo_curve_to(cr, 16, -60, 17.5, -66, 15.5, kHeadY);
    // Runs from the right side over the top of the head to the left; with y pointing down, a plain
    // cairo_arc would pass under the chin.
    cairo_arc_negative(cr, 0, kHeadY, 15.5, 0, kPi);
    cairo_close_path(cr);
    inked(cr, hair);
  }
  drawLegs(cr);
  // This arm goes up only when cheering and is painted before the body, which covers its shoulder.
  // The other arm is up in any pose but Relaxed and lies over the body.
  drawArm(cr, -1.0, false, pose == Pose::Cheer);
  drawBody(cr);
  drawArm(cr, 1.0, pose != Pose::Relaxed, pose == Pose::Cheer);
  drawHead(cr);
  drawHatAndScarf(cr);
  cairo_restore(cr);
}

// Legs begin higher than the clothes end, at -30 under a hem at -25 or at -42 under a shirt ending
// at -38, so no gap shows. The shoes come last and cover the lower ends.
void Figure::drawLegs(cairo_t* cr) const {
  const Rgb shoe = female ? bottom.darker(0.25) : bottom.darker(0.45);
  if (female) {
    limb(cr, -5, -30, -5.2, -15, -5.5, -5, 5.0, skin);
    limb(cr, 5, -30, 5.2, -15, 5.5, -5, 5.0, skin);
  } else {
    cairo_new_path(cr);
    shapes::roundedRect(cr, -11, -42, 10.2, 39, 3.5);
    inked(cr, bottom);
    shapes::roundedRect(cr, 0.8, -42, 10.2, 39, 3.5);
    inked(cr, bottom);
  }
  shapes::ellipse(cr, -6.5, -2.6, 6.4, 3.2);
  inked(cr, shoe);
  shapes::ellipse(cr, 6.5, -2.6, 6.4, 3.2);
  inked(cr, shoe);
}

// For the female figure the colour named bottom shows only in the belt and the shoes, as the dress
// is one piece in the top colour.
void Figure::drawBody(cairo_t* cr) const {
  cairo_new_path(cr);
  if (female) {
    shapes::roundedPolygon(cr, {{-11, -69}, {11, -69}, {9.5, -52}, {22, -25}, {-22, -25}, {-9.5, -52}}, 4.0);
    // Gentle shading towards the hem.
    fx::fillVertical(cr, -69, top.lighter(0.12), -25, top.darker(0.14), true);
    fx::setColour(cr, palette::kInk);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
    shapes::roundedRect(cr, -10.5, -55, 21, 4.5, 2.0);
    inked(cr, bottom);
    // Hem trim.
    cairo_move_to(cr, -19.5, -29);
    cairo_curve_to(cr, -8, -27.5, 8, -27.5, 19.5, -29);
    fx::setColour(cr, top.lighter(0.45), 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  } else {
    shapes::roundedPolygon(cr, {{-15, -69}, {15, -69}, {13, -38}, {-13, -38}}, 5.0);
    fx::setColour(cr, top);
    cairo_fill_preserve(cr);
    fx::setColour(cr, palette::kInk);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
    // Collar and a pocket make it read as a shirt.
    cairo_move_to(cr, -5, -69);
    cairo_line_to(cr, 0, -63);
    cairo_line_to(cr, 5, -69);
    fx::setColour(cr, top.lighter(0.5));
    cairo_fill_preserve(cr);
    // The collar path is left open: filling closes it by itself, while this stroke draws the V
    // without a line across the neck.
    fx::setColour(cr, palette::kInk);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    shapes::roundedRect(cr, 4, -60, 6, 5.5, 1.2);
    fx::setColour(cr, top.darker(0.18));
    cairo_fill(cr);
    // The belt spans -42 to -38 and hides where the shirt meets the trousers.
    shapes::roundedRect(cr, -13, -42, 26, 4, 1.5);
    inked(cr, bottom.darker(0.3));
  }
}

// side is -1 for the arm on the left of the picture and 1 for the right, and mirrors every x.
// cheer wins over raised and lifts the hand to -98, above the top of the head. The e pair is the
// control point of the bend, not a point on the arm.
void Figure::drawArm(cairo_t* cr, double side, bool raised, bool cheer) const {
  const double sx = side * (female ? 10.5 : 13.5), sy = -65;
  double ex, ey, hx, hy;
  if (cheer) {
    ex = side * 22; ey = -80; hx = side * 24; hy = -98;
  } else if (raised) {
    ex = side * 25; ey = -66; hx = side * 27; hy = -90;
  } else {
    ex = side * 20; ey = -55; hx = side * (female ? 17 : 19); hy = -42;
  }
  limb(cr, sx, sy, ex, ey, hx, hy, female ? 5.5 : 6.5, top.darker(0.06));
  shapes::circle(cr, hx, hy, 3.8);
  inked(cr, skin);
}

void Figure::drawHead(cairo_t* cr) const {
  shapes::roundedRect(cr, -3.5, -72, 7, 6, 1.5);
  inked(cr, skin.darker(0.08));
  // The ears go on before the skull, which covers their inner part: they reach x = 16.7 and the
  // skull ends at 14, so 2.7 units stay visible.
  shapes::circle(cr, -kHeadR + 0.5, kHeadY + 1, 3.2);
  inked(cr, skin);
  shapes::circle(cr, kHeadR - 0.5, kHeadY + 1, 3.2);
  inked(cr, skin);
  shapes::circle(cr, 0, kHeadY, kHeadR);
  inked(cr, skin);

  // Hair on top of the head.
  cairo_new_path(cr);
  if (female) {
    // The arc passes over the top and ends about 2 units below the centre of the head on either
    // side; the curves then run back from right to left as the fringe.
    cairo_arc(cr, 0, kHeadY, kHeadR + 1.6, kPi * 0.96, kPi * 2.04);
    cairo_curve_to(cr, 14, -76, 13, -82, 9, -85);
    cairo_curve_to(cr, 4, -87, -4, -88, -8.5, -86.5);
    cairo_curve_to(cr, -12, -84, -13.5, -80, -15, -76);
    cairo_close_path(cr);
  } else {
    cairo_arc(cr, 0, kHeadY - 0.5, kHeadR + 1.3, kPi * 0.94, kPi * 2.06);
    cairo_curve_to(cr, 13, -86, 8, -90, 3, -88);
    cairo_curve_to(cr, -2, -86.5, -6, -90.5, -10, -87.5);
    cairo_curve_to(cr, -12.5, -86, -14, -83, -14.8, -80);
    cairo_close_path(cr);
  }
  inked(cr, hair);
  // A sheen on the hair.
  cairo_arc(cr, -2, kHeadY - 2, kHeadR - 1.5, kPi * 1.2, kPi * 1.45);
  fx::setColour(cr, hair.lighter(0.45), 0.7);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);

  // Face.
  fx::setColour(cr, palette::kInk);
  shapes::ellipse(cr, -5, -80.5, 1.7, 2.1);
  shapes::ellipse(cr, 5, -80.5, 1.7, 2.1);
  cairo_fill(cr);
  fx::setColour(cr, Rgb{1, 1, 1}, 0.9);
  // Both glints sit 0.6 to the right of their eye rather than mirrored, so the light seems to come
  // from one side.
  shapes::circle(cr, -4.4, -81.3, 0.6);
  shapes::circle(cr, 5.6, -81.3, 0.6);
  cairo_fill(cr);
  fx::setColour(cr, palette::kRose, 0.45);
  shapes::ellipse(cr, -8.5, -76.5, 2.6, 1.7);
  shapes::ellipse(cr, 8.5, -76.5, 2.6, 1.7);
  cairo_fill(cr);
  cairo_new_path(cr);
  // With y pointing down, these angles give the lower part of the circle, a smile whose lowest
  // point is at -74.2.
  cairo_arc(cr, 0, -77.8, 3.6, kPi * 0.18, kPi * 0.82);
  fx::setColour(cr, palette::kInk);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// Must follow drawHead, since hats cover the hair and the scarf covers the neck. The accent colour
// is shared by the scarf, the hats and the flower clip.
void Figure::drawHatAndScarf(cairo_t* cr) const {
  if (scarf) {
    shapes::roundedRect(cr, -10.5, -71.5, 21, 5.5, 2.5);
    inked(cr, accent);
    shapes::roundedPolygon(cr, {{4, -68}, {10, -68}, {11.5, -54}, {5.5, -55}}, 1.5);
    inked(cr, accent.darker(0.08));
    cairo_move_to(cr, 5.8, -57.5);
    cairo_line_to(cr, 11, -57);
    fx::setColour(cr, accent.lighter(0.5));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  switch (hat) {
    case Hat::None:
      if (female) {
        // A little flower clip.
        for (int i = 0; i < 5; ++i) {
          const double a = 2.0 * kPi * i / 5.0;
          shapes::circle(cr, 10 + std::cos(a) * 2.4, -90 + std::sin(a) * 2.4, 1.9);
        }
        inked(cr, accent);
        shapes::circle(cr, 10, -90, 1.3);
        fx::setColour(cr, palette::kGold);
        cairo_fill(cr);
      }
      break;
    case Hat::Cap:
      cairo_new_path(cr);
      // From pi to 2 pi is the upper half, so the crown has a flat lower edge at -85, where the
      // visor begins.
      cairo_arc(cr, 0, kHeadY - 3, kHeadR + 0.8, kPi, 2.0 * kPi);
      cairo_close_path(cr);
      inked(cr, accent);
      // The visor seen from the front: a shallow bill under the crown.
      cairo_new_path(cr);
      cairo_move_to(cr, -15, -85);
      cairo_curve_to(cr, -8, -79.5, 8, -79.5, 15, -85);
      cairo_curve_to(cr, 8, -83, -8, -83, -15, -85);
      cairo_close_path(cr);
      inked(cr, accent.darker(0.15));
      shapes::circle(cr, 0, kHeadY - 18, 1.5);
      inked(cr, accent.darker(0.2));
      break;
    case Hat::SunHat:
      // Brim, crown, band: the crown hides the middle of the brim, and the band covers the foot of
      // the crown.
      shapes::ellipse(cr, 0, -89, 25, 5.2);
      inked(cr, accent);
      cairo_new_path(cr);
      cairo_move_to(cr, -12.5, -89);
      cairo_curve_to(cr, -12.5, -104, 12.5, -104, 12.5, -89);
      cairo_close_path(cr);
      inked(cr, accent);
      shapes::roundedRect(cr, -12.5, -93, 25, 3.5, 1.2);
      inked(cr, female ? palette::kRose : palette::kCoral.darker(0.2));
      break;
    case Hat::Beanie:
      cairo_new_path(cr);
      cairo_arc(cr, 0, kHeadY - 4, kHeadR + 0.6, kPi, 2.0 * kPi);
      cairo_close_path(cr);
      inked(cr, accent);
      // The cuff spans -88 to -82 and hides the dome's flat edge at -86.
      shapes::roundedRect(cr, -15.5, -88, 31, 6, 3);
      inked(cr, accent.darker(0.15));
      shapes::circle(cr, 0, kHeadY - 19.5, 4.2);
      inked(cr, palette::kCream);
      break;
  }
}

}  // namespace pfgen
