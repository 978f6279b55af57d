#include <gtest/gtest.h>

#include <filesystem>

#include "cloud/rules/CloudRules.h"
#include "game/core/GameSettingsInstaller.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(NF_SOURCE_DIR) / "assets";

}  // namespace

// The leaderboard's max_score is every star the game can give: three for each of the N standard
// levels and the candy level, at scorePerStar each. A lower bound would refuse a perfect player's
// score; a higher one would accept scores no one can earn.
TEST(CloudSettingsTest, MaxScoreIsEveryStarOfTheGame) {
  std::string error;
  auto settings = game::GameSettingsInstaller::Load(kAssets, error);
  ASSERT_TRUE(settings) << error;
  auto rules = cloud::CloudRules::Load((kAssets / "settings/cloud.json").string(), error);
  ASSERT_TRUE(rules) << error;
  const long long n = static_cast<long long>(settings->levelSettings.Levels().size());
  const long long perStar = settings->highscoreSettings.settings.ScorePerStar();
  EXPECT_EQ(rules->scores.maxScore, 3 * (n + 1) * perStar);
}
