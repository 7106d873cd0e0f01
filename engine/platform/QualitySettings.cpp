/*
 * Keeps two shadow settings in process-wide variables and returns them as they were set, without
 * checking or clamping the values.
 */
#include "engine/platform/QualitySettings.hpp"

namespace pf {

namespace {
int g_cascades = 2;
float g_distance = 75.0f;
}  // namespace

int QualitySettings::ShadowCascades() { return g_cascades; }
void QualitySettings::SetShadowCascades(int cascades) { g_cascades = cascades; }
float QualitySettings::ShadowDistance() { return g_distance; }
void QualitySettings::SetShadowDistance(float distance) { g_distance = distance; }

}  // namespace pf
