/*
 * Checks the cloud limits as plain values, mostly by running tables of inputs through one rule at
 * a time. Most checks return a text that is empty when the input is accepted, so the tests compare
 * `empty()` with the expected verdict. The name, score, tier and post rules are first tried alone,
 * then as the loader fills them from JSON. The last tests hold the two shipped settings files to
 * the same rules and decide which server URLs are accepted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "cloud/rules/CloudRules.h"
#include "cloud/rules/NetworkRules.h"

using namespace cloud;

TEST(NameRulesTest, AcceptsOnlyThreeToTwentyOfTheAllowedCharactersWithSingleInnerSpaces) {
  NameRules rules;
  // `name` is a `std::string` so that the case with an embedded NUL keeps all 8 characters; cut at
  // the NUL it would read "Ace", which is a valid name.
  struct Case {
    std::string name;
    bool ok;
  } cases[] = {
      {"Ace", true},
      {"Captain Nova-7_x.y", true},
      {std::string(20, 'a'), true},
      {"ab", false},
      {std::string(21, 'a'), false},
      {"", false},
      {" Ace", false},
      {"Ace ", false},
      {"Ace  Nova", false},
      {"<b>Ace</b>", false},
      {"<color=#FF0000>x", false},
      {"Ace\nNova", false},
      {"Ace\tNova", false},
      {std::string("Ace\0Nova", 8), false},
      {"Ac\xC3\xA9", false},   // valid UTF-8, not in the set
      {"Ace\xFF\xFE", false},  // bad UTF-8
      {"Robert'); DROP", false},
      {"a#1234", false},
  };
  for (const auto& c : cases) EXPECT_EQ(rules.Check(c.name).empty(), c.ok) << "\"" << c.name << "\"";
}

TEST(NameRulesTest, LimitsComeFromTheSettings) {
  NameRules rules;
  // Both verdicts below depend on these two settings: with the 3 to 20 limits of the test above,
  // "a" would be refused and "abcde" accepted.
  rules.minLength = 1;
  rules.maxLength = 4;
  EXPECT_TRUE(rules.Check("a").empty());
  EXPECT_FALSE(rules.Check("abcde").empty());
}

TEST(ScoreRulesTest, AcceptsWholeNumbersFromZeroToMaxScore) {
  ScoreRules rules;
  rules.maxScore = 3600;
  // The score is a double, so the rule must also handle values no integer holds. NaN compares
  // false with both bounds, so it needs more than a range test, and 1e300 must be refused before
  // any conversion to an integer type.
  struct Case {
    double score;
    bool ok;
  } cases[] = {
      {0, true},
      {930, true},
      {3600, true},
      {-1, false},
      {3601, false},
      {12.5, false},
      {-0.5, false},
      {std::nan(""), false},
      {std::numeric_limits<double>::infinity(), false},
      {-std::numeric_limits<double>::infinity(), false},
      {1e300, false},
  };
  for (const auto& c : cases) EXPECT_EQ(rules.Check(c.score).empty(), c.ok) << c.score;
}

TEST(TierBandsTest, EachScoreFallsInExactlyOneBand) {
  // Each band gives only its minimum and ends where the next begins: 999 is still Tier1, 1000 is
  // already Tier2.
  TierBands bands({{"Tier1", 0}, {"Tier2", 1000}, {"Tier3", 2500}});
  struct Case {
    double score;
    const char* tier;
  } cases[] = {{0, "Tier1"},    {999, "Tier1"},  {1000, "Tier2"},
               {2499, "Tier2"}, {2500, "Tier3"}, {3600, "Tier3"}};
  for (const auto& c : cases) EXPECT_EQ(bands.TierOf(c.score), c.tier) << c.score;
  auto r = bands.RangeOf("Tier2");
  // Stops the test here if the band is not found, because the next lines dereference `r`.
  ASSERT_TRUE(r);
  EXPECT_EQ(r->low, 1000);
  EXPECT_EQ(r->high, 2500);
  // The last band has no upper end, while an unknown id gives no range at all.
  EXPECT_FALSE(bands.RangeOf("Tier3")->high);
  EXPECT_FALSE(bands.RangeOf("Tier4"));
}

TEST(TierBandsTest, RefusesBandsThatLeaveGapsOrOverlap) {
  using B = std::vector<TierBands::Band>;
  EXPECT_TRUE(TierBands::Validate(B{{"a", 0}, {"b", 10}}).empty());
  EXPECT_FALSE(TierBands::Validate(B{}).empty());
  // Starting at 5 would leave scores 0 to 4 without a band.
  EXPECT_FALSE(TierBands::Validate(B{{"a", 5}}).empty());
  // Two bands with the same minimum would leave the first one empty.
  EXPECT_FALSE(TierBands::Validate(B{{"a", 0}, {"b", 0}}).empty());
  // The minimums are fine here; the repeated id alone is refused, since a lookup by id could mean
  // either band.
  EXPECT_FALSE(TierBands::Validate(B{{"a", 0}, {"a", 10}}).empty());
  EXPECT_FALSE(TierBands::Validate(B{{"", 0}}).empty());
}

TEST(PostRulesTest, PostIdsAreThirtyTwoLowercaseHexDigitsAndSentAtStaysWithinTheSkew) {
  EXPECT_TRUE(PostRules::IsPostId("0123456789abcdef0123456789abcdef"));
  EXPECT_FALSE(PostRules::IsPostId("0123456789ABCDEF0123456789abcdef"));
  EXPECT_FALSE(PostRules::IsPostId("0123456789abcdef0123456789abcde"));
  EXPECT_FALSE(PostRules::IsPostId("0123456789abcdef0123456789abcdeg"));
  EXPECT_FALSE(PostRules::IsPostId("' OR 1=1 --"));
  PostRules rules;
  // The default skew is inclusive and works both ways: 300 apart passes whichever time is later,
  // 301 does not.
  EXPECT_TRUE(rules.CheckSentAt(1000, 1300).empty());
  EXPECT_TRUE(rules.CheckSentAt(1300, 1000).empty());
  EXPECT_FALSE(rules.CheckSentAt(1000, 1301).empty());
  EXPECT_FALSE(rules.CheckSentAt(1301, 1000).empty());
}

TEST(CloudRulesTest, ReadsTheShippedSettings) {
  std::string error;
  auto rules = CloudRules::Load(std::string(NF_SOURCE_DIR) + "/assets/settings/cloud.json", error);
  ASSERT_TRUE(rules) << error;
  // These values pin the shipped file, so a deliberate change to its settings has to be made here
  // too.
  EXPECT_EQ(rules->leaderboardId, "Star_Leaderboards");
  EXPECT_EQ(rules->maxPage, 500);
  EXPECT_EQ(rules->tiers.TierOf(999), "Tier1");
  EXPECT_EQ(rules->tiers.TierOf(1000), "Tier2");
  EXPECT_EQ(rules->tiers.TierOf(2500), "Tier3");
  EXPECT_EQ(rules->names.minLength, 3);
  EXPECT_EQ(rules->names.maxLength, 20);
  EXPECT_EQ(rules->posts.maxClockSkew, 300);
  EXPECT_TRUE(rules->CheckLimit(1).empty());
  EXPECT_TRUE(rules->CheckLimit(500).empty());
  EXPECT_FALSE(rules->CheckLimit(0).empty());
  EXPECT_FALSE(rules->CheckLimit(501).empty());
}

TEST(CloudRulesTest, BadBlocksAreRefusedNamingTheKey) {
  // A valid tier list shared by the cases, so that the refusal comes from the one key each case
  // gets wrong.
  const std::string tiers = R"("tiers": [{"id": "Tier1", "min": 0}])";
  struct Case {
    std::string json;
    std::string mentions;
  } cases[] = {
      {R"({"leaderboard": {"max_score": 10, )" + tiers + R"(}, "extra": 1})", "\"extra\""},
      {R"({"leaderboard": {)" + tiers + R"(}})", "max_score"},
      {R"({"leaderboard": {"max_score": -1, )" + tiers + R"(}})", "max_score"},
      {R"({"leaderboard": {"max_score": 1.5, )" + tiers + R"(}})", "max_score"},
      {R"({"leaderboard": {"max_score": 10, "tiers": []}})", "tiers"},
      {R"({"leaderboard": {"max_score": 10, "tiers": [{"id": "a", "min": 3}]}})", "tiers"},
      {R"({"leaderboard": {"max_score": 10, "tiers": [{"id": "a", "min": 0, "max": 3}]}})", "\"max\""},
      {R"({"leaderboard": {"max_score": 10, )" + tiers + R"(}, "names": {"min_length": 9, "max_length": 3}})",
       "min_length"},
      {R"({"leaderboard": {"max_score": 10, "max_page": 0, )" + tiers + R"(}})", "max_page"},
      {R"([1, 2])", "not a JSON object"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The text must be well-formed JSON, as `parse` throws otherwise; what is wrong in each case
    // is its meaning, which `FromJson` reports through `error`.
    auto j = nlohmann::json::parse(c.json);
    EXPECT_FALSE(CloudRules::FromJson(j, "cloud.json", error)) << c.json;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_NE(error.find("cloud.json"), std::string::npos) << error;
  }
}

// The server enforces what the game's embedded backend enforces: one rules block, written twice.
TEST(CloudRulesTest, TheServersShippedRulesAreTheGames) {
  auto read = [](const std::string& name) {
    std::ifstream in(std::string(NF_SOURCE_DIR) + "/assets/settings/" + name);
    // The last two arguments make bad JSON throw, which fails the test, and let the files contain
    // comments.
    return nlohmann::json::parse(in, nullptr, true, true);
  };
  // Parsed values are compared, so layout, comments and key order may differ between the two
  // files.
  EXPECT_EQ(read("server.json").at("rules"), read("cloud.json"));
}

TEST(NetworkRulesTest, TokensTravelInTheClearOnlyToThisMachine) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"http://127.0.0.1:8080", true},
      {"http://127.8.9.1:1", true},
      {"http://localhost:80", true},
      {"http://[::1]:8080", true},
      {"https://cloud.example.com", true},
      {"https://10.0.0.5:8443/", true},
      {"http://10.0.0.5:8080", false},
      {"http://example.com", false},
      {"ftp://127.0.0.1", false},
      {"http://127.0.0.1:8080/x", false},
      {"http://user@127.0.0.1", false},
      {"127.0.0.1:8080", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(cloud::NetworkRules::CheckServerUrl(c.url).empty(), c.ok) << c.url;
}
