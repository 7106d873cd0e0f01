/*
 * Feeds texts to Script::Parse: one valid script using fifteen commands, checked by kind, argument
 * and line number, and a table of bad lines whose error must name the line.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Script.hpp"

namespace pf::test {
namespace {

TEST(ScriptTest, ParsesEveryCommandAndSkipsComments) {
  Script s;
  std::string error;
  // The space in the path makes two arguments, and click takes one. The same Script is parsed into
  // again below, so the count of 15 also shows that nothing stays behind from this failed text.
  ASSERT_TRUE(Script::Parse("# a run\nwait 0.5\nframes 3\nclick Canvas/Card 1\n", s, error) == false);
  const char* good =
      "# comment\n\nwait 1.5\nframes 3\nclick Canvas/Card1\nenter A/B\nleave A/B\ntap 10 20\nkey space\n"
      "hold up 2\nslider Canvas/S 0.25\nscreenshot out.png  # trailing\npause\nresume\nfocus-lost\nfocus-gained\nquit\n";
  ASSERT_TRUE(Script::Parse(good, s, error)) << error;
  ASSERT_EQ(s.Commands().size(), 15u);
  EXPECT_EQ(s.Commands()[0].kind, ScriptCommand::Kind::Wait);
  EXPECT_FLOAT_EQ(s.Commands()[0].a, 1.5f);
  EXPECT_EQ(s.Commands()[2].path, "Canvas/Card1");
  EXPECT_EQ(s.Commands()[9].path, "out.png");
  EXPECT_EQ(s.Commands()[9].line, 12);
}

class BadScriptLine : public ::testing::TestWithParam<const char*> {};

TEST_P(BadScriptLine, NamesTheLine) {
  Script s;
  std::string error;
  EXPECT_FALSE(Script::Parse(std::string("wait 1\n") + GetParam() + "\n", s, error));
  EXPECT_NE(error.find("script line 2"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadScriptLine,
                         ::testing::Values("jump", "wait", "wait -1", "wait soon", "frames 1.5", "tap 1", "key nokey",
                                           "hold space", "slider X", "click", "click a b", "pause now"));

}  // namespace
}  // namespace pf::test
