/*
 * Paints interface pieces in layers from back to front: shadow, rims, gradient face, then
 * highlights. Coordinates are fixed pixels and the surface's size is not consulted, so the caller
 * has to supply a canvas that fits. Much of the order depends on cairo's current path: the
 * preserve calls keep it for the next layer, while a plain fill or stroke clears it for the next
 * shape.
 */
#include "UiPainter.h"

#include "CardSymbol.h"
#include "Effects.h"
#include "Palette.h"
#include "Shapes.h"

namespace pfgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A radius of half the height makes both ends full half circles.
void pill(cairo_t* cr, double x, double y, double w, double h) { shapes::roundedRect(cr, x, y, w, h, h / 2.0); }

}  // namespace

void UiPainter::lock(Surface& s) {
  cairo_t* cr = s.cr();
  // One lambda serves both the shadow and the face, so the two cannot drift apart.
  const auto body = [](cairo_t* c) { shapes::roundedRect(c, 24, 54, 80, 62, 14); };
  fx::softShadow(cr, body, 8, palette::kInk, 0.45, 0, 4);
  // Shackle: an ink stroke under a lighter metal stroke.
  cairo_new_path(cr);
  cairo_move_to(cr, 40, 62);
  cairo_line_to(cr, 40, 44);
  // With y pointing down, π to 2π runs over the top, from (40, 44) to (88, 44).
  cairo_arc(cr, 64, 44, 24, kPi, 2 * kPi);
  cairo_line_to(cr, 88, 62);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  fx::setColour(cr, palette::kInk);
  cairo_set_line_width(cr, 17);
  // The same path is stroked at widths 17, 10 and 3, leaving 3.5 px of ink on each side of the
  // metal. The last stroke clears the path before the body begins.
  cairo_stroke_preserve(cr);
  fx::setColour(cr, Rgb::hex(0xd9d2f0));
  cairo_set_line_width(cr, 10);
  cairo_stroke_preserve(cr);
  fx::setColour(cr, Rgb{1, 1, 1}, 0.55);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Drawn after the shackle so that it hides the legs' ends, which reach 8 px below the body's top
  // edge.
  body(cr);
  fx::setColour(cr, palette::kInk);
  cairo_set_line_width(cr, 6);
  // The fill that follows covers the inner half of this stroke, leaving a 3 px outline.
  cairo_stroke_preserve(cr);
  fx::fillVertical(cr, 54, palette::kGold.lighter(0.3), 116, palette::kGoldDeep);
  shapes::roundedRect(cr, 30, 60, 68, 14, 7);
  fx::setColour(cr, Rgb{1, 1, 1}, 0.3);
  cairo_fill(cr);
  // Keyhole.
  shapes::circle(cr, 64, 80, 8);
  // Joins the circle in one path. Both run clockwise, so the default winding rule merges them;
  // reversing the points would cut a hole where they overlap.
  shapes::roundedPolygon(cr, {{60, 82}, {68, 82}, {71, 102}, {57, 102}}, 2);
  fx::setColour(cr, palette::kInk);
  cairo_fill(cr);
}

void UiPainter::button(Surface& s) {
  cairo_t* cr = s.cr();
  // 256x96: the face spans rows 2..86 and a soft shadow the rows below; slice borders of
  // 40 px keep every curve inside the corners.
  const auto face = [](cairo_t* c) { shapes::roundedRect(c, 4, 4, 248, 82, 30); };
  fx::softShadow(cr, face, 7, palette::kInk, 0.5, 0, 5);
  // The face's shape moved down 4 px, which shows as a darker lip beneath it.
  shapes::roundedRect(cr, 4, 8, 248, 82, 30);
  fx::setColour(cr, palette::kCoral.darker(0.35));
  cairo_fill(cr);
  face(cr);
  // The outline stroke below reuses the face's path, so this fill has to leave it in place.
  fx::fillVertical(cr, 4, palette::kPeach.lighter(0.15), 86, palette::kCoral.darker(0.05), true);
  fx::setColour(cr, palette::kInk, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  shapes::roundedRect(cr, 14, 10, 228, 26, 13);
  fx::setColour(cr, Rgb{1, 1, 1}, 0.28);
  cairo_fill(cr);
}

void UiPainter::panel(Surface& s) {
  cairo_t* cr = s.cr();
  // Slice borders of 64 px.
  shapes::roundedRect(cr, 6, 6, 500, 500, 46);
  fx::setColour(cr, palette::kPanel, 0.86);
  cairo_fill_preserve(cr);
  // The clip must be undone before the rim is stroked, or the rim's outer half would be cut off.
  // Restoring does not discard the path.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Beyond row 96 the gradient continues its last stop, which is fully transparent, so only the
  // top is tinted.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, 96);
  cairo_pattern_add_color_stop_rgba(g, 0, palette::kLavender.r, palette::kLavender.g, palette::kLavender.b, 0.16);
  cairo_pattern_add_color_stop_rgba(g, 1, palette::kLavender.r, palette::kLavender.g, palette::kLavender.b, 0.0);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // Drops only this function's reference; the context holds its own while the pattern is its
  // source.
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  fx::setColour(cr, palette::kPanelRim, 0.55);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Inset 7 px from the panel's edge on every side, with a smaller radius so the corners stay
  // close to parallel.
  shapes::roundedRect(cr, 13, 13, 486, 486, 40);
  fx::setColour(cr, Rgb{1, 1, 1}, 0.08);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void UiPainter::sliderTrack(Surface& s) {
  cairo_t* cr = s.cr();
  pill(cr, 2, 4, 252, 24);
  fx::setColour(cr, palette::kTrack, 0.9);
  cairo_fill_preserve(cr);
  fx::setColour(cr, palette::kPanelRim, 0.45);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // A dark strip along the upper part makes the groove look sunken.
  pill(cr, 6, 7, 244, 8);
  fx::setColour(cr, Rgb{0, 0, 0}, 0.25);
  cairo_fill(cr);
}

void UiPainter::sliderFill(Surface& s) {
  cairo_t* cr = s.cr();
  // Same outline as sliderTrack, so the two line up when drawn over the same rectangle; change
  // them together.
  pill(cr, 2, 4, 252, 24);
  fx::fillVertical(cr, 4, palette::kGold.lighter(0.2), 28, palette::kCoral, true);
  fx::setColour(cr, palette::kInk, 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  pill(cr, 10, 7, 236, 6);
  fx::setColour(cr, Rgb{1, 1, 1}, 0.4);
  cairo_fill(cr);
}

void UiPainter::sliderHandle(Surface& s) {
  cairo_t* cr = s.cr();
  const auto knob = [](cairo_t* c) { shapes::circle(c, 32, 30, 24); };
  fx::softShadow(cr, knob, 6, palette::kInk, 0.55, 0, 3);
  knob(cr);
  fx::setColour(cr, palette::kInk);
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  // The gradient limits are the circle's top and bottom, 30 ± 24; the inner disc uses 30 ± 13
  // likewise.
  fx::fillVertical(cr, 6, palette::kCream, 54, palette::kCreamShade.darker(0.08));
  shapes::circle(cr, 32, 30, 13);
  fx::fillVertical(cr, 17, palette::kGold.lighter(0.3), 43, palette::kGoldDeep);
  shapes::circle(cr, 27, 25, 4);
  fx::setColour(cr, Rgb{1, 1, 1}, 0.6);
  cairo_fill(cr);
}

void UiPainter::white(Surface& s) {
  cairo_set_source_rgb(s.cr(), 1, 1, 1);
  // Paint ignores paths and covers the surface at any size.
  cairo_paint(s.cr());
}

void UiPainter::star(Surface& s) {
  CardSymbol(Symbol::Star, Rgb::hex(0xffbf2e), false).draw(s.cr(), 64, 62, 52, 5, true);
}

void UiPainter::arrow(Surface& s, int direction) {
  cairo_t* cr = s.cr();
  const auto disc = [](cairo_t* c) { shapes::circle(c, 64, 62, 52); };
  fx::softShadow(cr, disc, 8, palette::kInk, 0.5, 0, 4);
  disc(cr);
  fx::setColour(cr, palette::kInk);
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  fx::fillVertical(cr, 10, palette::kPeach.lighter(0.15), 114, palette::kCoral.darker(0.05));
  shapes::ellipse(cr, 64, 36, 36, 18);
  fx::setColour(cr, Rgb{1, 1, 1}, 0.22);
  cairo_fill(cr);
  const double d = direction;
  // Multiplying by d mirrors the chevron: +1 puts its point at x = 82, -1 at x = 46.
  cairo_move_to(cr, 64 - d * 10, 34);
  cairo_line_to(cr, 64 + d * 18, 62);
  cairo_line_to(cr, 64 - d * 10, 90);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  fx::setColour(cr, palette::kInk);
  cairo_set_line_width(cr, 20);
  // Stroking 20 and then 12 on one path leaves a 4 px ink rim around the cream.
  cairo_stroke_preserve(cr);
  fx::setColour(cr, palette::kCream);
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
}

}  // namespace pfgen
