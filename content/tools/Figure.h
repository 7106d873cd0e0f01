#pragma once

#include <cairo.h>

#include "Color.h"

namespace pfgen {

enum class Hat { None, Cap, SunHat, Beanie };
enum class Pose { Wave, Relaxed, Cheer };

// A friendly, stylised standing character in a sticker style (big round head, dot eyes,
// smile, dark outline). The male look has short hair, shirt and trousers; the female look
// has long hair and a dress, so the two read apart by silhouette as well as colour.
struct Figure {
  bool female = false;
  Rgb skin;
  Rgb hair;
  Rgb top;      // shirt or dress
  Rgb bottom;   // trousers, or the dress's sash and tights
  Rgb accent;   // hat, scarf, hair clip
  Hat hat = Hat::None;
  bool scarf = false;
  Pose pose = Pose::Relaxed;

  // Draws the figure with its feet centred on (x, feetY), `height` pixels tall.
  void draw(cairo_t* cr, double x, double feetY, double height) const;

 private:
  void drawLegs(cairo_t* cr) const;
  void drawBody(cairo_t* cr) const;
  void drawArm(cairo_t* cr, double side, bool raised, bool cheer) const;
  void drawHead(cairo_t* cr) const;
  void drawHatAndScarf(cairo_t* cr) const;
};

}  // namespace pfgen
