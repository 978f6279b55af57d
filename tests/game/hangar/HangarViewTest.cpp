// The hangar screen built in code as Hangar.json lays it out: buying, the "MAX" panel, the level
// points, selecting a kind, the type buttons' badges and the ship picture following the levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/combat/PlayerGunsView.h"
#include "game/combat/ShieldGeneratorView.h"
#include "game/combat/ShipGraphicsView.h"
#include "game/core/GameBoot.h"
#include "game/core/GameTestWorld.h"
#include "game/economy/CoinWallet.h"
#include "game/hangar/HangarGold.h"
#include "game/hangar/HangarShipView.h"
#include "game/hangar/HangarView.h"
#include "game/hangar/UpgradeHighlightView.h"
#include "game/hangar/UpgradeIndicator.h"
#include "game/hangar/UpgradeMenuInstaller.h"
#include "game/hangar/UpgradePointsView.h"
#include "game/hangar/UpgradeTypeButton.h"
#include "game/hangar/UpgradeTypeButtonView.h"
#include "game/menus/UIButton.h"
#include "game/menus/YesNoPromptView.h"
#include "game/upgrades/UpgradeController.h"

namespace {

using engine::GameObject;
using game::UpgradableItemType;

// Builds the hangar screen in code, presses its buttons, and checks that labels, points, badges,
// ship picture, upgrade levels and coins agree. Each test sets a balance, calls Open to load the
// scene, which runs Build, and then mostly uses Press, which also steps a frame so that the views
// can react. Build stores pointers to the parts under test in the fixture, while the yes/no prompt
// lives in the persistent scene and is made before the application starts. The order of the kinds
// below is the index order of the type buttons, selection marks and badges.
constexpr UpgradableItemType kKinds[] = {UpgradableItemType::Weapon,
                                         UpgradableItemType::Cargo,
                                         UpgradableItemType::Droid,
                                         UpgradableItemType::LifePool,
                                         UpgradableItemType::PowerupSpawnRate,
                                         UpgradableItemType::Magnet};

// Makes a price table whose length sets the maximum level: {40} gives one level, {60, 120, 220,
// 360} gives four. The price and text at index n belong to the step from level n to n + 1, so at
// the maximum neither list has an entry left. The prices are moved in last because the lines
// before still read them.
game::UpgradableItemSettings Table(std::vector<int> prices) {
  game::UpgradableItemSettings item;
  item.maxUpgrade = static_cast<int>(prices.size());
  for (size_t i = 0; i < prices.size(); ++i) item.nextUpgradeText.push_back("level " + std::to_string(i + 1));
  item.pricesPerUpgrade = std::move(prices);
  return item;
}

class HangarViewTest : public ::testing::Test {
protected:
  // The tables, scenes, prompt and extra binding are all in place before StartApp. The binding
  // reads the prompt pointer only when it is called, so the prompt has to be made by then. Build
  // is merely stored here and runs when a test loads the scene.
  HangarViewTest() {
    engine::RegisterUiComponents(engine::ComponentRegistry::Default());  // points are copied through it
    game::GameBoot::RegisterComponents(engine::ComponentRegistry::Default());
    auto& tables = world.settings->upgradesSettings.MaxSettings;
    tables.weapon = Table({60, 120, 220, 360});
    tables.cargos = Table({50, 100});
    tables.droid = Table({150, 400});
    tables.lifePool = Table({80, 180, 320});
    tables.powerupSpawnRate = Table({0, 80});  // a free first level: its badge never goes for lack of coins
    tables.magnet = Table({40});
    world.AddStandardScenes();
    world.AddScene("Hangar", [this](engine::Scene& scene, std::vector<engine::Component*>& installers) {
      Build(scene, installers);
    });
    MakePrompt();
    world.extraAppBindings = [this](engine::DiContainer& app) {
      app.Bind<game::YesNoPromptView>().FromInstance(prompt);
    };
    world.StartApp();
  }

  GameObject* Rect(engine::Scene& scene, const std::string& name, GameObject* parent) {
    GameObject* o = scene.CreateObject(name);
    o->AddComponent<engine::RectTransform>();
    if (parent) o->SetParent(parent, false);
    return o;
  }
  engine::Text* Label(engine::Scene& scene, const std::string& name, GameObject* parent) {
    return Rect(scene, name, parent)->AddComponent<engine::Text>();
  }
  game::UpgradeIndicator* Indicator(engine::Scene& scene, const std::string& name, GameObject* parent) {
    GameObject* o = Rect(scene, name, parent);
    auto* indicator = o->AddComponent<game::UpgradeIndicator>();
    indicator->activeObject = Rect(scene, "On", o);
    indicator->inactiveObject = Rect(scene, "Off", o);
    return indicator;
  }
  // Each call appends to buttons, so creation order decides the index: Buy is 0, Reset is 1 and
  // the type buttons are 2 to 7. The returned UIButton sits on the same object as the engine
  // Button, which is the one the tests press.
  game::UIButton* MakeButton(engine::Scene& scene, const std::string& name, GameObject* parent) {
    GameObject* o = Rect(scene, name, parent);
    o->AddComponent<engine::Image>();
    buttons.push_back(o->AddComponent<engine::Button>());
    return o->AddComponent<game::UIButton>();
  }

  // The application's yes/no prompt, kept across scene loads as the program keeps it.
  void MakePrompt() {
    engine::Scene& persistent = world.runtime.Scenes().PersistentScene();
    GameObject* holder = Rect(persistent, "YesNoPrompt", nullptr);
    GameObject* root = Rect(persistent, "Prompt", holder);
    promptText = Label(persistent, "Text", root);
    yes = Rect(persistent, "Yes", root)->AddComponent<engine::Button>();
    no = Rect(persistent, "No", root)->AddComponent<engine::Button>();
    prompt = holder->AddComponent<game::YesNoPromptView>();
    prompt->parentGo = root;
    prompt->promptText = promptText;
    prompt->yesBtn = yes->gameObject().AddComponent<game::UIButton>();
    prompt->noBtn = no->gameObject().AddComponent<game::UIButton>();
  }
  bool Asking() const { return prompt->parentGo->ActiveSelf(); }

  // Runs when Hangar is loaded and appends to buttons, kindButtons, selection, badges and
  // generators without emptying them, so indexes such as buttons[1] rely on one load per test. Buy
  // must be made before Reset, and both before the kinds.
  void Build(engine::Scene& scene, std::vector<engine::Component*>& installers) {
    GameObject* canvas = Rect(scene, "Canvas", nullptr);
    auto* installer = canvas->AddComponent<game::UpgradeMenuInstaller>();
    installers.push_back(installer);

    hangar = Rect(scene, "Hangar", canvas)->AddComponent<game::HangarView>();
    installer->hangarView = hangar;
    hangar->upgradeItemBtn = buy = MakeButton(scene, "Buy", canvas);
    hangar->revertUpgradesBtn = MakeButton(scene, "Reset", canvas);

    auto* gold = Rect(scene, "Gold", canvas)->AddComponent<game::HangarGold>();
    gold->goldText = goldText = Label(scene, "Value", gold->GetGameObject());
    hangar->hangarGold = gold;

    GameObject* panel = Rect(scene, "Highlight", canvas);
    auto* highlight = panel->AddComponent<game::UpgradeHighlightView>();
    highlight->upgradeNameText = nameText = Label(scene, "Name", panel);
    highlight->nextUpgradeText = nextText = Label(scene, "Next", panel);
    highlight->upgradeCost = costText = Label(scene, "Cost", panel);
    GameObject* pointsObject = Rect(scene, "Points", panel);
    points = pointsObject->AddComponent<game::UpgradePointsView>();
    // The template point lies under an inactive object outside Points, so it is not visible itself
    // and does not count when a test counts the children of the points view.
    GameObject* templates = Rect(scene, "Templates", panel);
    templates->SetActive(false);
    points->upgradeIndicatorTemplate = Indicator(scene, "Point", templates);
    highlight->upgradePointsView = points;
    hangar->upgradeHighlightView = highlight;

    GameObject* kinds = Rect(scene, "Kinds", canvas);
    auto* kindsView = kinds->AddComponent<game::UpgradeTypeButtonView>();
    installer->upgradeTypeButtonView = kindsView;
    hangar->upgradeTypeButtonView = kindsView;
    // One pass per kind keeps kindButtons, selection and badges aligned with kKinds, so one index
    // picks the same kind in all four.
    for (UpgradableItemType kind : kKinds) {
      const std::string name(engine::EnumToString(kind));
      game::UIButton* click = MakeButton(scene, name, kinds);
      auto* typeButton = click->GetGameObject()->AddComponent<game::UpgradeTypeButton>();
      typeButton->uiButton = click;
      typeButton->upgradableItemType = kind;
      typeButton->upgradeIndicator = Indicator(scene, "Selected", click->GetGameObject());
      typeButton->upgradeAvailableIndicator =
          badges.emplace_back(Rect(scene, "Badge", click->GetGameObject()));
      // Still the button that MakeButton pushed for this kind, because nothing in between makes
      // another one.
      kindButtons.push_back(buttons.back());
      selection.push_back(typeButton->upgradeIndicator.Get());
    }

    GameObject* shipObject = Rect(scene, "Ship", canvas);
    auto* shipView = shipObject->AddComponent<game::HangarShipView>();
    installer->hangarShipView = shipView;
    hangar->hangarShipView = shipView;
    auto* hull = shipObject->AddComponent<game::ShipGraphicsView>();
    hull->image = hullImage = shipObject->AddComponent<engine::Image>();
    // One picture per hull level, counting level 0: LifePool has three upgrades, so there are four
    // pictures. The guns below have five for Weapon's four upgrades. The generators have none for
    // level 0, so two objects serve the two PowerupSpawnRate levels.
    hull->shipGraphics = {"hangar/ship_0", "hangar/ship_1", "hangar/ship_2", "hangar/ship_3"};
    shipView->shipView = hull;
    auto* guns = shipObject->AddComponent<game::PlayerGunsView>();
    guns->leftGun = leftGun = Rect(scene, "LeftGun", shipObject)->AddComponent<engine::Image>();
    guns->rightGun = rightGun = Rect(scene, "RightGun", shipObject)->AddComponent<engine::Image>();
    guns->gunSprites = {"hangar/gun_0", "hangar/gun_1", "hangar/gun_2", "hangar/gun_3", "hangar/gun_4"};
    shipView->gunsView = guns;
    auto* shield = shipObject->AddComponent<game::ShieldGeneratorView>();
    for (int i = 0; i < 2; ++i)
      generators.push_back(Rect(scene, "Generator " + std::to_string(i), shipObject));
    shield->shieldGeneratorGraphics = {generators[0], generators[1]};
    shipView->shieldView = shield;
  }

  // Empties the wallet before adding, so the balance is exactly the given number whatever was
  // there before. Tests call it before Open, so the screen starts with this balance.
  void SetCoins(int coins) {
    auto& wallet = world.Resolve<game::CoinWallet>();
    wallet.TrySpendCoins(wallet.Coins());
    wallet.AddCoins(coins);
  }
  void Open() {
    world.runtime.Scenes().LoadScene("Hangar");
    world.Step(3);  // the type buttons refresh their badges one frame after they start
  }
  // If the button refuses the press, the assertion leaves only this helper, not the calling test.
  // The frame afterwards gives the views time to react before the test reads them.
  void Press(engine::Button* button) {
    ASSERT_TRUE(button->Press());
    world.Step();
  }
  int Level(UpgradableItemType kind) { return world.Resolve<game::UpgradeController>().GetItemValue(kind); }
  std::vector<bool> Badges() const {
    std::vector<bool> shown;
    for (GameObject* b : badges) shown.push_back(b->ActiveSelf());
    return shown;
  }
  // The level points now shown: true for filled.
  std::vector<bool> Points() const {
    std::vector<bool> filled;
    // Besides collecting the states, this requires each point to be visible: a copy left inactive
    // or under an inactive parent fails here even if its state is right.
    for (const auto& p : points->CurrentIndicators()) {
      EXPECT_TRUE(p->GetGameObject()->ActiveInHierarchy());
      filled.push_back(p->IsActivated());
    }
    return filled;
  }

  gametest::QuietLog quiet;
  gametest::GameTestWorld world;
  // Null until Build runs, and pointing into the loaded Hangar scene afterwards, so these are for
  // use between Open and the next scene change. The prompt pointers further down belong to the
  // persistent scene and stay usable across loads.
  game::HangarView* hangar = nullptr;
  game::UIButton* buy = nullptr;
  engine::Text *goldText = nullptr, *nameText = nullptr, *nextText = nullptr, *costText = nullptr;
  game::UpgradePointsView* points = nullptr;
  std::vector<engine::Button*> buttons;      // every button, in the order made
  std::vector<engine::Button*> kindButtons;  // the six type buttons in kind order
  std::vector<game::UpgradeIndicator*> selection;
  std::vector<GameObject*> badges;
  std::vector<GameObject*> generators;
  engine::Image *hullImage = nullptr, *leftGun = nullptr, *rightGun = nullptr;
  game::YesNoPromptView* prompt = nullptr;
  engine::Text* promptText = nullptr;
  engine::Button *yes = nullptr, *no = nullptr;
};

// A badge shows when the balance covers the next price: with 100 coins only Droid, at 150, stays
// without one.
TEST_F(HangarViewTest, TheScreenOpensOnWeaponWithTheBalanceAndTheBadgesOfWhatItBuys) {
  SetCoins(100);
  Open();
  EXPECT_EQ(hangar->CurrentUpgradeType(), UpgradableItemType::Weapon);
  EXPECT_EQ(goldText->GetText(), "100");
  EXPECT_EQ(nameText->GetText(), "Fire Rate");
  EXPECT_EQ(nextText->GetText(), "level 1");
  EXPECT_EQ(costText->GetText(), "60");
  EXPECT_EQ(Points(), (std::vector<bool>{false, false, false, false}));
  // Weapon 60, Cargo 50, Droid 150, LifePool 80, PowerupSpawnRate 0, Magnet 40.
  EXPECT_EQ(Badges(), (std::vector<bool>{true, true, false, true, true, true}));
}

// 60 coins meet the price of 60 exactly, so equality has to count as enough. Weapon then asks 120
// and the balance is 0, which still covers PowerupSpawnRate's price of 0.
TEST_F(HangarViewTest, BuyingWithExactlyThePriceLeavesNothingAndHidesEveryPricedBadge) {
  SetCoins(60);
  Open();
  engine::LogCapture log;
  Press(kindButtons[0]);
  Press(buy->GetGameObject()->GetComponent<engine::Button>());
  EXPECT_EQ(Level(UpgradableItemType::Weapon), 1);
  EXPECT_TRUE(log.Contains("Current coins: 0", engine::LogLevel::Info));
  EXPECT_EQ(goldText->GetText(), "0");
  EXPECT_EQ(costText->GetText(), "120");
  EXPECT_EQ(nextText->GetText(), "level 2");
  EXPECT_EQ(Points(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(Badges(), (std::vector<bool>{false, false, false, false, true, false}))
      << "only the free level stays affordable";
}

TEST_F(HangarViewTest, TooFewCoinsChangeNothing) {
  SetCoins(59);
  Open();
  Press(buy->GetGameObject()->GetComponent<engine::Button>());
  EXPECT_EQ(Level(UpgradableItemType::Weapon), 0);
  EXPECT_EQ(goldText->GetText(), "59");
  EXPECT_EQ(world.Resolve<game::CoinWallet>().Coins(), 59);
}

TEST_F(HangarViewTest, AtTheMaximumThePanelShowsMaxTwiceAndBuyingDoesNothing) {
  SetCoins(1000);
  Open();
  Press(kindButtons[5]);  // Magnet: one level
  EXPECT_EQ(nameText->GetText(), "Coin Magnet");
  Press(buy->GetGameObject()->GetComponent<engine::Button>());
  EXPECT_EQ(Level(UpgradableItemType::Magnet), 1);
  EXPECT_EQ(nextText->GetText(), "MAX");
  EXPECT_EQ(costText->GetText(), "MAX");
  EXPECT_EQ(Points(), (std::vector<bool>{true}));
  EXPECT_FALSE(badges[5]->ActiveSelf());

  // This purchase must stop at the level limit, not for lack of coins: 1000 - 40 leaves 960, and
  // the table has no second price to charge.
  Press(buy->GetGameObject()->GetComponent<engine::Button>());
  EXPECT_EQ(Level(UpgradableItemType::Magnet), 1);
  EXPECT_EQ(world.Resolve<game::CoinWallet>().Coins(), 960);
  EXPECT_EQ(goldText->GetText(), "960");
}

TEST_F(HangarViewTest, SelectingAKindSwitchesThePanelAndTheSelectionMark) {
  SetCoins(500);
  // Bought through the controller before the screen exists, so the filled first point shown for
  // LifePool comes from the stored level and not from a press.
  ASSERT_TRUE(world.Resolve<game::UpgradeController>().TryUpgradeItem(UpgradableItemType::LifePool));
  Open();
  const struct {
    int button;
    const char* name;
    std::vector<bool> points;
  } cases[] = {{3, "Ship Durability", {true, false, false}},
               {1, "Transport Cargos", {false, false}},
               {2, "Drone", {false, false}},
               {4, "Powerup Spawner", {false, false}},
               {0, "Fire Rate", {false, false, false, false}}};
  // The number of points equals the number of prices of the kind, and exactly one selection mark
  // may be on after each press.
  for (const auto& c : cases) {
    Press(kindButtons[static_cast<size_t>(c.button)]);
    EXPECT_EQ(hangar->CurrentUpgradeType(), kKinds[c.button]);
    EXPECT_EQ(nameText->GetText(), c.name);
    EXPECT_EQ(Points(), c.points) << c.name;
    for (size_t i = 0; i < selection.size(); ++i)
      EXPECT_EQ(selection[i]->IsActivated(), static_cast<int>(i) == c.button) << c.name << " mark " << i;
  }
  // The extra frame gives replaced points time to go. Weapon's opening 4 and the 3, 2, 2, 2 and 4
  // of the cases would add up to 17 if none were removed; only the last 4 may be left active.
  world.Step();
  size_t alive = 0;
  for (const auto& child : points->GetGameObject()->Children()) alive += child->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(alive, 4u) << "the points of earlier kinds are gone";
}

// Each part follows its own kind: the hull LifePool, the guns Weapon, the generators
// PowerupSpawnRate. Levels 2, 1 and 1 therefore mean ship_2, gun_1 on both sides and the first
// generator alone.
TEST_F(HangarViewTest, TheShipPictureFollowsTheLevelsAfterEachPurchase) {
  SetCoins(1000);
  Open();
  EXPECT_EQ(hullImage->sprite.Name(), "hangar/ship_0");
  EXPECT_EQ(leftGun->sprite.Name(), "hangar/gun_0");
  EXPECT_EQ(rightGun->sprite.Name(), "hangar/gun_0");
  EXPECT_FALSE(generators[0]->ActiveSelf());

  Press(buy->GetGameObject()->GetComponent<engine::Button>());  // Weapon 1
  Press(kindButtons[3]);
  Press(buy->GetGameObject()->GetComponent<engine::Button>());  // LifePool 1
  Press(buy->GetGameObject()->GetComponent<engine::Button>());  // LifePool 2
  Press(kindButtons[4]);
  Press(buy->GetGameObject()->GetComponent<engine::Button>());  // PowerupSpawnRate 1
  EXPECT_EQ(hullImage->sprite.Name(), "hangar/ship_2");
  EXPECT_EQ(leftGun->sprite.Name(), "hangar/gun_1");
  EXPECT_EQ(rightGun->sprite.Name(), "hangar/gun_1");
  EXPECT_TRUE(generators[0]->ActiveSelf());
  EXPECT_FALSE(generators[1]->ActiveSelf());
}

TEST_F(HangarViewTest, ResetAsksFirstAndOnlyYesRefundsEveryKind) {
  SetCoins(1000);
  Open();
  engine::Button* reset = buttons[1];
  Press(buy->GetGameObject()->GetComponent<engine::Button>());  // Weapon 1: 60
  Press(buy->GetGameObject()->GetComponent<engine::Button>());  // Weapon 2: 120
  Press(kindButtons[5]);
  Press(buy->GetGameObject()->GetComponent<engine::Button>());  // Magnet 1: 40
  ASSERT_EQ(world.Resolve<game::CoinWallet>().Coins(), 780);

  Press(reset);
  EXPECT_TRUE(Asking());
  EXPECT_EQ(promptText->GetText(), "Do you want to reset all upgrades?");
  Press(reset);  // a second tap while asked asks nothing more
  // A single No has to end the asking: had the second tap queued another question, the prompt
  // would still be open after these frames.
  Press(no);
  world.Step(2);
  EXPECT_FALSE(Asking());
  EXPECT_EQ(Level(UpgradableItemType::Weapon), 2);
  EXPECT_EQ(Level(UpgradableItemType::Magnet), 1);
  EXPECT_EQ(world.Resolve<game::CoinWallet>().Coins(), 780);
  EXPECT_EQ(goldText->GetText(), "780");

  Press(reset);
  ASSERT_TRUE(Asking());
  Press(yes);
  world.Step(2);
  EXPECT_FALSE(Asking());
  for (UpgradableItemType kind : kKinds) EXPECT_EQ(Level(kind), 0) << engine::EnumToString(kind);
  EXPECT_EQ(world.Resolve<game::CoinWallet>().Coins(), 1000) << "60 + 120 + 40 back";
  EXPECT_EQ(goldText->GetText(), "1000");
  // The reset leaves Magnet selected, so its single point is now empty. With 1000 coins each first
  // level is affordable again, the dearest being Droid at 150.
  EXPECT_EQ(nameText->GetText(), "Coin Magnet");
  EXPECT_EQ(Points(), (std::vector<bool>{false}));
  EXPECT_EQ(Badges(), (std::vector<bool>{true, true, true, true, true, true}));
}

// The prompt outlives the Hangar scene, so its Yes button still exists on the map. The answer must
// not reset anything there: a refund would give level 0 and 100 coins instead of level 1 and 40.
TEST_F(HangarViewTest, LeavingWhileAskedResetsNothing) {
  SetCoins(100);
  ASSERT_TRUE(world.Resolve<game::UpgradeController>().TryUpgradeItem(UpgradableItemType::Weapon));
  Open();
  Press(buttons[1]);
  ASSERT_TRUE(Asking());
  world.runtime.Scenes().LoadScene("Map");
  world.Step(2);
  // Pressed directly and not through the helper, because whether the button still accepts the
  // press is not part of the check.
  yes->Press();
  world.Step(2);
  EXPECT_EQ(Level(UpgradableItemType::Weapon), 1);
  EXPECT_EQ(world.Resolve<game::CoinWallet>().Coins(), 40);
}

}  // namespace
