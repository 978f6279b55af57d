// The counting number label: where a count goes, how it reads, and that a paused game holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/economy/LevelEndTestKit.h"
#include "game/ui/ScoreTextUpdater.h"

namespace levelend_test {
namespace {

class ScoreTextUpdaterTest : public LevelEndFixture {
protected:
  ScoreTextUpdaterTest() {
    GameObject* go = Make("Counter");
    label = go->AddComponent<engine::Text>();
    counter = go->AddComponent<game::ScoreTextUpdater>();
    counter->scoreText = label;
    go->SetActive(true);
  }
  // The texts shown after each frame until the count ends (at most `maxFrames`).
  std::vector<std::string> Count(int maxFrames = 100) {
    std::vector<std::string> shown;
    for (int i = 0; i < maxFrames && counter->IsCounting(); ++i) {
      Step();
      shown.push_back(label->GetText());
    }
    return shown;
  }

  engine::Text* label = nullptr;
  game::ScoreTextUpdater* counter = nullptr;
};

struct CountCase {
  const char* name;
  int from;
  int to;
  float updateDelay;
  const char* prefix;
  std::vector<std::string> shown;  // after each frame of kDt = 0.125 s
};

class CountTest : public ScoreTextUpdaterTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountTest, CountsFromTheShownNumberToTheTarget) {
  const CountCase& c = GetParam();
  counter->updateDelay = c.updateDelay;
  counter->SetPrefixText(c.prefix);
  counter->UpdateScoreInstantly(c.from);
  counter->UpdateScoreTo(c.to);
  EXPECT_EQ(Count(), c.shown);
  EXPECT_EQ(counter->CurrentScore(), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CountTest,
    ::testing::Values(
        // 40 + trunc(p x -15) for p = 1/4, 2/4, ...: toward zero, so it reads 37, not 36.
        CountCase{"down", 40, 25, 0.5f, "", {"37", "33", "29", "25"}},
        CountCase{"up", 0, 7, 0.5f, "", {"1", "3", "5", "7"}},
        CountCase{"negativeTargetShowsZero", 3, -9, 0.25f, "", {"0", "0"}},
        CountCase{"prefix", 0, 12, 0.25f, "COINS", {"COINS 6", "COINS 12"}},
        CountCase{"delayZeroEndsInOneFrame", 5, 90, 0, "", {"90"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoreTextUpdaterTest, ANewCountStartsFromTheNumberShownNow) {
  counter->updateDelay = 1;
  counter->UpdateScoreTo(80);
  Step(4);  // halfway: 40
  ASSERT_EQ(label->GetText(), "40");
  counter->UpdateScoreTo(0);
  Step(4);
  EXPECT_EQ(label->GetText(), "20");
  Step(4);
  EXPECT_EQ(label->GetText(), "0");
}

TEST_F(ScoreTextUpdaterTest, APausedGameHoldsTheCount) {
  counter->updateDelay = 1;
  counter->UpdateScoreTo(80);
  Step(2);
  ASSERT_EQ(label->GetText(), "20");
  rt.GetTime().SetTimeScale(0);
  Step(20);
  EXPECT_EQ(label->GetText(), "20");
  rt.GetTime().SetTimeScale(1);
  Step(6);
  EXPECT_EQ(label->GetText(), "80");
}

}  // namespace
}  // namespace levelend_test
