#include "CardPainter.h"

#include <cmath>

#include "Effects.h"
#include "Palette.h"
#include "Shapes.h"

namespace pfgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kCorner = 28.0;

void cardOutline(cairo_t* cr, double inset) {
  shapes::roundedRect(cr, inset, inset, CardPainter::kSize - 2 * inset, CardPainter::kSize - 2 * inset,
                      kCorner - inset * 0.7);
}

}  // namespace

const std::vector<CardFace>& CardPainter::faces() {
  // Each silhouette appears twice: once in a saturated colour and once in a clearly lighter
  // or darker one (with the inner outline), so neither colour vision nor lightness alone is
  // needed to tell a pair apart.
  static const std::vector<CardFace> kFaces = {
      {Symbol::Circle, Rgb::hex(0xe23b45), false},   {Symbol::Square, Rgb::hex(0x2f6fdc), false},
      {Symbol::Triangle, Rgb::hex(0x2e9e57), false}, {Symbol::Star, Rgb::hex(0xffc22e), false},
      {Symbol::Heart, Rgb::hex(0xe8457f), false},    {Symbol::Diamond, Rgb::hex(0x14a3a0), false},
      {Symbol::Hexagon, Rgb::hex(0xf57c1f), false},  {Symbol::Crescent, Rgb::hex(0x4656c8), false},
      {Symbol::Cross, Rgb::hex(0x9a4fd6), false},    {Symbol::Drop, Rgb::hex(0x39a3f0), false},
      {Symbol::Flower, Rgb::hex(0xff8a9a), false},   {Symbol::Bolt, Rgb::hex(0xffd83a), false},
      {Symbol::Circle, Rgb::hex(0xffe27a), true},    {Symbol::Square, Rgb::hex(0xffc08a), true},
      {Symbol::Triangle, Rgb::hex(0xffb3d0), true},  {Symbol::Star, Rgb::hex(0x6a3bbf), true},
      {Symbol::Heart, Rgb::hex(0x9be8c8), true},     {Symbol::Diamond, Rgb::hex(0xd6c6ff), true},
      {Symbol::Hexagon, Rgb::hex(0xa9dcff), true},   {Symbol::Crescent, Rgb::hex(0xffd98a), true},
      {Symbol::Cross, Rgb::hex(0xd2ef86), true},     {Symbol::Drop, Rgb::hex(0x9e2f52), true},
      {Symbol::Flower, Rgb::hex(0x2f6b3c), true},    {Symbol::Bolt, Rgb::hex(0x3b4a7e), true},
  };
  return kFaces;
}

void CardPainter::paintBack(Surface& s) {
  cairo_t* cr = s.cr();
  const double c = kSize / 2.0;
  cardOutline(cr, 0.0);
  fx::fillVertical(cr, 0, palette::kBackTop, kSize, palette::kBackBottom, true);

  // A lattice of diamonds, the classic "this is the back" texture.
  cairo_save(cr);
  cairo_clip(cr);
  cairo_set_line_width(cr, 2.0);
  fx::setColour(cr, palette::kLavender, 0.16);
  for (int i = -8; i <= 8; ++i) {
    const double o = i * 32.0;
    cairo_move_to(cr, o, 0);
    cairo_line_to(cr, o + kSize, kSize);
    cairo_move_to(cr, o + kSize, 0);
    cairo_line_to(cr, o, kSize);
  }
  cairo_stroke(cr);
  // Tiny dots at the lattice crossings.
  fx::setColour(cr, palette::kGold, 0.28);
  for (int y = 0; y <= 16; ++y) {
    for (int x = 0; x <= 16; ++x) {
      if ((x + y) % 2 != 0) continue;
      shapes::circle(cr, x * 16.0, y * 16.0, 1.6);
    }
  }
  cairo_fill(cr);
  // Soft vignette so the medallion glows.
  cairo_pattern_t* v = cairo_pattern_create_radial(c, c, 20, c, c, kSize * 0.75);
  cairo_pattern_add_color_stop_rgba(v, 0.0, 1, 0.85, 0.6, 0.18);
  cairo_pattern_add_color_stop_rgba(v, 1.0, 0.05, 0.02, 0.15, 0.35);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
  cairo_restore(cr);

  // Gold frame.
  cardOutline(cr, 11.0);
  fx::setColour(cr, palette::kGold, 0.9);
  cairo_set_line_width(cr, 3.0);
  cairo_stroke(cr);
  cardOutline(cr, 17.0);
  fx::setColour(cr, palette::kGold, 0.35);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);

  // Medallion with a crescent moon and stars.
  fx::softShadow(cr, [c](cairo_t* m) { shapes::circle(m, c, c, 62); }, 12, Rgb{0.03, 0.02, 0.1}, 0.55, 0, 5);
  shapes::circle(cr, c, c, 62);
  fx::fillVertical(cr, c - 62, Rgb::hex(0x3a2790), c + 62, Rgb::hex(0x1c1250), true);
  fx::setColour(cr, palette::kGold);
  cairo_set_line_width(cr, 4.0);
  cairo_stroke(cr);
  shapes::circle(cr, c, c, 54);
  fx::setColour(cr, palette::kGold, 0.4);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  fx::halo(cr, c - 6, c + 2, 50, palette::kGold, 0.25);
  shapes::crescent(cr, c - 6, c + 2, 36);
  fx::fillVertical(cr, c - 36, palette::kGold.lighter(0.4), c + 36, palette::kGoldDeep);
  const double starSpots[3][3] = {{c + 24, c - 20, 9}, {c + 34, c + 10, 5.5}, {c + 14, c + 26, 4}};
  for (const auto& st : starSpots) {
    shapes::roundedPolygon(cr, shapes::star(4, st[0], st[1], st[2], st[2] * 0.38, 0.0), 0.8);
    fx::setColour(cr, palette::kStar);
    cairo_fill(cr);
  }
  // Corner sparkles.
  const double corners[4][2] = {{34, 34}, {kSize - 34, 34}, {34, kSize - 34}, {kSize - 34, kSize - 34}};
  for (const auto& p : corners) {
    shapes::roundedPolygon(cr, shapes::star(4, p[0], p[1], 8, 2.6, kPi / 4.0 * 0.0), 0.6);
    fx::setColour(cr, palette::kGold, 0.85);
    cairo_fill(cr);
  }
  // Fine rim so the card stays crisp on any background.
  cardOutline(cr, 1.0);
  fx::setColour(cr, Rgb::hex(0x150d3c), 0.9);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
}

void CardPainter::paintFace(Surface& s, const CardFace& face) {
  cairo_t* cr = s.cr();
  cardOutline(cr, 0.0);
  fx::fillVertical(cr, 0, palette::kCream, kSize, palette::kCreamShade);
  // A faint tint of the symbol's colour in the middle ties the paper to its symbol.
  cairo_save(cr);
  cardOutline(cr, 0.0);
  cairo_clip(cr);
  cairo_pattern_t* t = cairo_pattern_create_radial(128, 124, 10, 128, 124, 150);
  cairo_pattern_add_color_stop_rgba(t, 0.0, face.colour.r, face.colour.g, face.colour.b, 0.16);
  cairo_pattern_add_color_stop_rgba(t, 1.0, face.colour.r, face.colour.g, face.colour.b, 0.0);
  cairo_set_source(cr, t);
  cairo_paint(cr);
  cairo_pattern_destroy(t);
  cairo_restore(cr);

  cardOutline(cr, 9.0);
  fx::setColour(cr, palette::kCardRim, 0.75);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);

  // Corner marks repeat the symbol small, like a playing card's index.
  const CardSymbol mini(face.symbol, face.colour, false);
  mini.draw(cr, 34, 34, 13, 2.0, false);
  mini.draw(cr, kSize - 34, kSize - 34, 13, 2.0, false);

  CardSymbol(face.symbol, face.colour, face.inset).draw(cr, 128, 130, 76, 6.5, true);

  cardOutline(cr, 1.0);
  fx::setColour(cr, palette::kCardRim.darker(0.25));
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
}

}  // namespace pfgen
