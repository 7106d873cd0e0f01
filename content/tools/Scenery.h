#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "Color.h"
#include "Rng.h"

// Landscape pieces shared by the menu backgrounds and the gallery scenes. Scenery is drawn
// flat and soft without ink outlines so the outlined characters stand out in front of it.
namespace pfgen::scenery {

struct Stop {
  double at;
  Rgb colour;
};

void sky(cairo_t* cr, double w, double h, const std::vector<Stop>& stops);
void stars(cairo_t* cr, Rng& rng, double w, double yMax, int count, double alpha);
void sparkle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha);
void moon(cairo_t* cr, double cx, double cy, double r);
void sun(cairo_t* cr, double cx, double cy, double r, Rgb core, Rgb glow);
void cloud(cairo_t* cr, double cx, double cy, double scale, Rgb c, double alpha);

// A rolling horizon line made of a few fixed sine waves.
class Ridge {
 public:
  Ridge(double baseY, double amplitude, double wavelength, std::uint64_t seed);
  double yAt(double x) const;
  // Fills from the ridge line down to `bottom` with a vertical gradient.
  void fill(cairo_t* cr, double w, double bottom, Rgb top, Rgb low) const;

 private:
  double base_;
  double amp_;
  double wave_;
  double phase_[3];
};

struct Peak {
  double x;
  double top;    // y of the summit
  double width;  // half width at the base
};
void mountains(cairo_t* cr, const std::vector<Peak>& peaks, double baseY, Rgb body, Rgb shade, Rgb snow);

void pine(cairo_t* cr, double x, double baseY, double h, Rgb c, bool snowy);
void roundTree(cairo_t* cr, double x, double baseY, double h, Rgb crown, Rgb trunk);
void palm(cairo_t* cr, double x, double baseY, double h, double lean, Rgb leaves, Rgb trunk);
void water(cairo_t* cr, double yTop, double w, double h, Rgb top, Rgb bottom, Rng& rng, Rgb shimmer, double density);
void flower(cairo_t* cr, double x, double y, double r, Rgb petal, Rgb centre);
void grassTuft(cairo_t* cr, double x, double y, double h, Rgb c);
void snowfall(cairo_t* cr, Rng& rng, double w, double h, int count, double maxR);
void building(cairo_t* cr, double x, double baseY, double bw, double bh, Rgb body, Rgb lit, Rng& rng);
void firefly(cairo_t* cr, double x, double y, double r);

}  // namespace pfgen::scenery
