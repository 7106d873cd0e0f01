/*
 * Checks that MaterialRenderer and Animator keep floats by name and read 0 for a name never set,
 * and that setting a material value raises the world's visual version when the value differs but
 * not when it is repeated.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/MaterialRenderer.hpp"

namespace pf::test {
namespace {

TEST(FloatParametersTest, MaterialAndAnimatorKeepValuesByName) {
  World world;
  SceneNode* node = world.CreateNode("plane");
  auto* material = node->AddBehaviour<MaterialRenderer>();
  auto* animator = node->AddBehaviour<Animator>();
  EXPECT_FLOAT_EQ(material->GetFloat("_blurSizeXY"), 0.0f) << "an unset parameter reads 0";
  const auto before = world.VisualVersion();
  material->SetFloat("_blurSizeXY", 4.5f);
  EXPECT_FLOAT_EQ(material->GetFloat("_blurSizeXY"), 4.5f);
  // Checks growth alone, leaving open how far one change raises the version.
  EXPECT_GT(world.VisualVersion(), before);
  const auto after = world.VisualVersion();
  material->SetFloat("_blurSizeXY", 4.5f);
  EXPECT_EQ(world.VisualVersion(), after) << "the same value again changes nothing";
  animator->SetFloat("Speed", 2.0f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.0f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Other"), 0.0f);
}

}  // namespace
}  // namespace pf::test
