/*
 * Checks which addresses Application::OpenURL hands on. The fixture installs an opener that only
 * records the address and reports success, so no browser starts, and each case then compares the
 * return value, the number of recorded calls and the warnings logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.hpp"
#include "engine/platform/Application.hpp"

namespace pf::test {
namespace {

struct UrlCase {
  const char* url;
  bool opened;
};

class OpenUrlTest : public ::testing::TestWithParam<UrlCase> {
 protected:
  void SetUp() override {
    Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The opener captured this, so it has to be taken out before the fixture object goes away.
  void TearDown() override { Application::SetUrlOpener(nullptr); }
  std::vector<std::string> opened;
};

TEST_P(OpenUrlTest, OnlyPlainWebAddressesReachTheOpener) {
  LogCapture log;
  const UrlCase& c = GetParam();
  EXPECT_EQ(Application::OpenURL(c.url), c.opened);
  EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), c.opened ? 0u : 1u);
}

// A web scheme alone is not enough: the https entries with a space or a line break are refused
// too.
INSTANTIATE_TEST_SUITE_P(Cases, OpenUrlTest,
                         ::testing::Values(UrlCase{"https://example.org/maker", true},
                                           UrlCase{"http://example.org", true},
                                           UrlCase{"file:///etc/passwd", false},
                                           UrlCase{"javascript:alert(1)", false},
                                           UrlCase{"https://example.org/a b", false},
                                           UrlCase{"https://example.org/\n--flag", false},
                                           UrlCase{"", false}));

}  // namespace
}  // namespace pf::test
