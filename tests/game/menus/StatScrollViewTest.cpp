// The statistics table: one row per standard level then the candy row, alternating white and
// blue from white (so the candy row's colour depends on the campaign's length), each showing what
// the store holds for its level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/GameBoot.h"
#include "game/core/GameTestWorld.h"
#include "game/core/LevelDataController.h"
#include "game/menus/StatEntryView.h"
#include "game/menus/StatScrollView.h"

namespace {

// One table row as the player would read it, kept as text so that a whole row is compared at once.
struct Row {
  std::string look, level, deaths, stars, coins;
  bool operator==(const Row&) const = default;
};

// Lets a failed comparison print the row's fields; GoogleTest finds it because it shares the
// namespace of Row.
std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << r.look << " " << r.level << " " << r.deaths << " " << r.stars << " " << r.coins;
}

engine::GameObject* RectObject(engine::Scene& scene, const std::string& name, engine::GameObject* parent) {
  engine::GameObject* o = scene.CreateObject(name);
  // Added before parenting and before any other component, so the object already has its final
  // kind of transform when the rest refers to it.
  o->AddComponent<engine::RectTransform>();
  if (parent) o->SetParent(parent, false);
  return o;
}

// A row template named `look` with its four labels, switched off as templates are in the scene.
game::StatEntryView* Template(engine::Scene& scene, const std::string& look, engine::GameObject* parent) {
  engine::GameObject* o = RectObject(scene, look, parent);
  // The cast holds because RectObject gave the object a RectTransform. The height of 64 enters the
  // expected table height in the stacking test.
  static_cast<engine::RectTransform*>(o->GetTransform())->SetSizeDelta({900, 64});
  auto* view = o->AddComponent<game::StatEntryView>();
  auto label = [&](const char* name) { return RectObject(scene, name, o)->AddComponent<engine::Text>(); };
  view->levelText = label("Level");
  view->numberOfDeathsText = label("Deaths");
  view->starsText = label("Stars");
  view->coinsText = label("Coins");
  // Switched off last, once the labels are wired. Open checks that the rows made from it are
  // active again.
  o->SetActive(false);
  return view;
}

// The parameter is the number of standard levels, which decides the colour of the candy row.
class StatScrollViewTest : public ::testing::TestWithParam<int> {
protected:
  StatScrollViewTest() : world(GetParam()) {
    engine::RegisterUiComponents(engine::ComponentRegistry::Default());  // rows are copied through it
    game::GameBoot::RegisterComponents(engine::ComponentRegistry::Default());
    world.AddStandardScenes();
    world.AddScene("Statistics", [this](engine::Scene& scene, std::vector<engine::Component*>&) {
      engine::GameObject* table = RectObject(scene, "Table", nullptr);
      // The templates get a holder of their own beside Rows, so the children of Rows are just the
      // rows the view creates.
      engine::GameObject* templates = RectObject(scene, "Templates", table);
      // Set anew each time the scene is built, so rows is null until Open has loaded it.
      rows = RectObject(scene, "Rows", table);
      rows->AddComponent<engine::VerticalLayoutGroup>()->spacing = 8;
      auto* view = table->AddComponent<game::StatScrollView>();
      view->whiteEntryTemplate = Template(scene, "White", templates);
      view->blueEntryTemplate = Template(scene, "Blue", templates);
      view->entryViewParent = &rows->transform();
    });
    world.StartApp();
  }

  // Loads the table and reads it back from the labels. What a test saves for a level has to be
  // stored before this call to be sure of showing up.
  std::vector<Row> Open() {
    world.runtime.Scenes().LoadScene("Statistics");
    world.Step(2);
    std::vector<Row> out;
    for (const auto& child : rows->Children()) {
      auto* v = child->GetComponent<game::StatEntryView>();
      EXPECT_TRUE(child->ActiveSelf());
      // A row carries the name of the template it was copied from, so the name tells which look
      // was chosen.
      out.push_back({child->Name(), v->levelText->GetText(), v->numberOfDeathsText->GetText(),
                     v->starsText->GetText(), v->coinsText->GetText()});
    }
    return out;
  }

  gametest::QuietLog quiet;
  gametest::GameTestWorld world;
  engine::GameObject* rows = nullptr;
};

TEST_P(StatScrollViewTest, OneRowPerLevelThenTheCandyRowAlternatingFromWhite) {
  const int levels = GetParam();
  auto& data = world.Resolve<game::LevelDataController>();
  // Level 0 gets three stars, 90 coins and two deaths, which should read "1", "2", "3/3",
  // "90/100"; the level column counts from 1. Index 1000 stands for the candy level.
  data.SaveStars(0, 3);
  data.SaveCoinsEarned(0, 90);
  data.IncreaseDeaths(0);
  data.IncreaseDeaths(0);
  data.SaveStars(1000, 2);
  data.SaveCoinsEarned(1000, 1234);
  data.IncreaseDeaths(1000);

  const std::vector<Row> shown = Open();
  // Fatal on a mismatch, because the checks below index into the list.
  ASSERT_EQ(shown.size(), static_cast<size_t>(levels + 1));
  // Every level pays 100 × (index + 1) in the test settings, the candy level 5000.
  EXPECT_EQ(shown[0], (Row{"White", "1", "2", "3/3", "90/100"}));
  EXPECT_EQ(shown[1], (Row{"Blue", "2", "0", "0/3", "0/200"})) << "a level never played";
  // Untouched levels show zeros against their own reward: i = 2 is white, labelled "3", with
  // "0/300". For 11 levels the loop ends at i = 10, white again, with "0/1100".
  for (int i = 2; i < levels; ++i) {
    EXPECT_EQ(shown[static_cast<size_t>(i)], (Row{i % 2 == 0 ? "White" : "Blue", std::to_string(i + 1), "0",
                                                  "0/3", "0/" + std::to_string(100 * (i + 1))}));
  }
  const Row candy = shown.back();
  // The candy row sits at index levels, so the same even and odd rule applies: index 11 is blue
  // and index 12 is white.
  EXPECT_EQ(candy, (Row{levels % 2 == 0 ? "White" : "Blue", "CANDY", "1", "2/3", "1234/5000"}));
}

TEST_P(StatScrollViewTest, TheRowsAreStackedTopDown) {
  Open();
  // Starts above zero so that a first row at y = 0 passes; after that each row has to lie strictly
  // below the one before, which also rules out overlapping positions.
  float lastY = 1;
  for (const auto& child : rows->Children()) {
    const float y = static_cast<engine::RectTransform*>(child->GetTransform())->AnchoredPosition().y;
    EXPECT_LT(y, lastY) << child->Name();
    lastY = y;
  }
  const float height = static_cast<engine::RectTransform*>(rows->GetTransform())->SizeDelta().y;
  // There are levels + 1 rows of 64 and one gap of 8 fewer than rows, with no padding. For 11
  // levels that is 12 × 64 + 11 × 8 = 856, and for 12 it is 13 × 64 + 12 × 8 = 928.
  EXPECT_FLOAT_EQ(height, static_cast<float>(GetParam() + 1) * 64 + static_cast<float>(GetParam()) * 8);
}

// 11 standard levels: the candy row is the twelfth, blue; with 12 it is the thirteenth, white.
INSTANTIATE_TEST_SUITE_P(Campaigns, StatScrollViewTest, ::testing::Values(11, 12));

}  // namespace
