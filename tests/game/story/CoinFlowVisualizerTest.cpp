// The floating coin texts: losses before pending gains, one text per viewDelay, the texts and
// colours, the pool of five, and 0 ignored.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/economy/LevelEndTestKit.h"
#include "game/story/CoinFlowVisualizer.h"

namespace levelend_test {
namespace {

using game::CoinFlowVisualizer;

constexpr Color kPlus{1, 0.6f, 0.1f, 1}, kMinus{0.9f, 0.1f, 0.2f, 1};

class CoinFlowTest : public LevelEndFixture {
protected:
  CoinFlowTest() {
    RegisterUiComponents(ComponentRegistry::Default());  // the pool copies its labels through it
    GameObject* go = Make("Flow");
    go->AddComponent<RectTransform>();
    visualizer = go->AddComponent<CoinFlowVisualizer>();
    GameObject* label = Make("Template", {}, go);
    label->AddComponent<RectTransform>()->SetAnchoredPosition({30, 40});
    visualizer->coinTextTemplate = label->AddComponent<Text>();
    visualizer->coinPlusColor = kPlus;
    visualizer->coinMinusColor = kMinus;
    visualizer->viewDelay = 0.5f;
    go->SetActive(true);
  }

  // The labels on screen now, in pool order: "text@x,y".
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& entry : visualizer->CoinViewPool()->PooledObjects()) {
      const Text* t = entry.InstancedObject();
      if (!t || !t->gameObject().ActiveSelf()) continue;
      const Vec2 at = static_cast<const RectTransform&>(t->transform()).AnchoredPosition();
      out.push_back(t->GetText() + "@" + std::to_string(static_cast<int>(at.x)) + "," +
                    std::to_string(static_cast<int>(at.y)));
    }
    return out;
  }
  // Every text shown from now on, in order, with the frame it appeared.
  void Record(int frames, std::vector<std::string>& texts, std::vector<int>& at) {
    std::vector<const Text*> seen;
    for (int f = 1; f <= frames; ++f) {
      Step();
      for (const auto& entry : visualizer->CoinViewPool()->PooledObjects()) {
        const Text* t = entry.InstancedObject();
        const bool known = std::find(seen.begin(), seen.end(), t) != seen.end();
        if (t && t->gameObject().ActiveSelf() && !known) {
          seen.push_back(t);
          texts.push_back(t->GetText());
          at.push_back(f);
        } else if (t && !t->gameObject().ActiveSelf() && known) {
          seen.erase(std::find(seen.begin(), seen.end(), t));
        }
      }
    }
  }

  CoinFlowVisualizer* visualizer = nullptr;
};

TEST_F(CoinFlowTest, LossesGoBeforePendingGainsAndTextsComeOneDelayApart) {
  Step();  // Start: the pool
  ASSERT_EQ(visualizer->CoinViewPool()->PooledObjects().size(), 5u);
  visualizer->viewDelay = 0.5f;
  Step(8);  // a quiet second: the next change shows at once
  visualizer->AddCoinVisualization(5);
  visualizer->AddCoinVisualization(0);  // ignored
  visualizer->AddCoinVisualization(3);
  visualizer->AddCoinVisualization(-10);  // shown before the gains still waiting
  visualizer->AddCoinVisualization(-2);
  EXPECT_EQ(visualizer->PendingVisualizations(), (std::deque<int>{-2, -10, 5, 3}));
  std::vector<std::string> texts;
  std::vector<int> frames;
  Record(20, texts, frames);  // 0.125 s frames
  EXPECT_EQ(texts, (std::vector<std::string>{"-2", "-10", "+5", "+3"}));
  EXPECT_EQ(frames, (std::vector<int>{1, 5, 9, 13})) << "one text each 0.5 s";
}

TEST_F(CoinFlowTest, ATextShowsAtTheOriginInItsColourFor066Seconds) {
  Step();
  Step(8);
  visualizer->AddCoinVisualization(-7);
  Step();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"-7@0,0"}));
  const Text* label = visualizer->CoinViewPool()->PooledObjects()[0].InstancedObject();
  EXPECT_EQ(label->color, kMinus);
  Step(5);  // 0.625 s
  EXPECT_EQ(Shown().size(), 1u);
  Step();  // 0.75 s: past 0.66
  EXPECT_TRUE(Shown().empty());
  visualizer->AddCoinVisualization(12);
  Step(4);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"+12@0,0"}));
  EXPECT_EQ(label->color, kPlus) << "the returned label is lent again";
}

TEST_F(CoinFlowTest, ThePoolGrowsOnlyWhenMoreTextsAreOnScreenAtOnce) {
  visualizer->viewDelay = 0;
  Step();
  for (int i = 1; i <= 6; ++i) visualizer->AddCoinVisualization(i);
  Step(4);  // one per frame, each on screen for 0.66 s (six frames)
  EXPECT_EQ(Shown().size(), 4u);
  EXPECT_EQ(visualizer->CoinViewPool()->PooledObjects().size(), 5u);
  Step(2);
  EXPECT_EQ(Shown().size(), 6u);
  EXPECT_EQ(visualizer->CoinViewPool()->PooledObjects().size(), 6u);
  Step(10);
  EXPECT_TRUE(Shown().empty());
  for (int i = 1; i <= 6; ++i) visualizer->AddCoinVisualization(-i);
  Step(6);
  EXPECT_EQ(Shown().size(), 6u);
  EXPECT_EQ(visualizer->CoinViewPool()->PooledObjects().size(), 6u) << "returned labels are lent again";
}

}  // namespace
}  // namespace levelend_test
