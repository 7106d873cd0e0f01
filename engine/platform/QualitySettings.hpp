#pragma once

namespace pf {

// Shadow settings a menu may choose. A 2D game draws no shadows; the values are kept so
// that the choice round-trips and shows in the settings.
class QualitySettings {
 public:
  static int ShadowCascades();
  static void SetShadowCascades(int cascades);
  static float ShadowDistance();
  static void SetShadowDistance(float distance);
};

}  // namespace pf
