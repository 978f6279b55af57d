/*
 * Checks that version text is reduced to exactly four numeric parts, and that the shorter build
 * form is that text without its last part.
 */
#include "engine/core/VersionInfo.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(VersionInfo, StandardIsTheBuildVersionInFourPartsAndBuildDropsTheLast) {
  EXPECT_EQ(VersionInfo::Standard(), VersionInfo::Normalize(NF_VERSION));
  const std::string& s = VersionInfo::Standard();
  int dots = 0;
  for (char ch : s) {
    if (ch == '.') ++dots;
    else EXPECT_TRUE(ch >= '0' && ch <= '9') << s;
  }
  EXPECT_EQ(dots, 3) << s;
  EXPECT_EQ(VersionInfo::Build(), s.substr(0, s.rfind('.')));
}

TEST(VersionInfo, NormalizePadsTrimsAndKeepsLeadingDigits) {
  // Each part keeps its leading digits or becomes 0: "3-beta" gives 3, while "x" and the empty
  // part in "1..3" give 0. Missing parts are filled with 0 and a fifth is dropped.
  const std::pair<const char*, const char*> cases[] = {
      {"0.1.0.1", "0.1.0.1"}, {"1.2", "1.2.0.0"},       {"7", "7.0.0.0"},          {"", "0.0.0.0"},
      {"1.2.3.4.5", "1.2.3.4"}, {"1.2.3-beta", "1.2.3.0"}, {"1..3", "1.0.3.0"},    {"x.2", "0.2.0.0"},
      {"10.20.30.40", "10.20.30.40"}, {"1.2.", "1.2.0.0"},
  };
  for (auto [raw, expected] : cases) EXPECT_EQ(VersionInfo::Normalize(raw), expected) << '"' << raw << '"';
}

TEST(VersionInfo, CutBeforeLastDot) {
  EXPECT_EQ(VersionInfo::CutBeforeLastDot("0.1.0.1"), "0.1.0");
  EXPECT_EQ(VersionInfo::CutBeforeLastDot("12.3"), "12");
  // Without a dot there is nothing to cut, so the text comes back whole.
  EXPECT_EQ(VersionInfo::CutBeforeLastDot("nodot"), "nodot");
}

}  // namespace
}  // namespace engine
