// The passenger notices: one per passenger added or removed (boarding shows none), one per
// notificationDelay, "+" or "-" with the people per figure, from a pool of three.
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/story/CargoNotificationView.h"
#include "game/story/CargoNotifierView.h"
#include "game/story/StoryComponents.h"
#include "game/passengers_TestKit.h"

namespace passengers_test {
namespace {

using game::CargoNotificationView;
using game::CargoNotifierView;

class CargoNotifierTest : public PassengerFixture {
protected:
  CargoNotifierTest() {
    RegisterUiComponents(ComponentRegistry::Default());
    game::RegisterStoryComponents(ComponentRegistry::Default());
  }

  CargoNotifierView* MakeNotifier(float delay) {
    GameObject* go = Make("Notifier");
    notifier = go->AddComponent<CargoNotifierView>();
    GameObject* tmpl = Make("Notice", {}, 0, go);
    auto* view = tmpl->AddComponent<CargoNotificationView>();
    GameObject* label = Make("Label", {}, 0, tmpl);
    view->numberOfPassengersText = label->AddComponent<Text>();
    label->SetActive(true);
    view->passangersAddedGO = Make("Added", {}, 0, tmpl);
    view->passangersLostGO = Make("Lost", {}, 0, tmpl);
    view->passangersAddedTextColor = {0, 1, 0, 1};
    view->passangersLostTextColor = {1, 0, 0, 1};
    notifier->cargoNotificationTemplate = view;
    notifier->notificationDelay = delay;
    container.BindInstance(controller);
    container.Inject(*notifier);
    go->SetActive(true);
    return notifier;
  }

  // Steps `frames` frames and records each notice as it appears: "text@seconds".
  std::vector<std::string> Record(int frames) {
    std::vector<std::string> out;
    std::vector<const CargoNotificationView*> onScreen;
    const float start = rt.GetTime().GameTime();
    for (int f = 0; f < frames; ++f) {
      Step();
      std::vector<const CargoNotificationView*> now;
      for (const auto& entry : notifier->NotificationPool()->PooledObjects()) {
        const CargoNotificationView* v = entry.InstancedObject();
        if (!v || !v->gameObject().ActiveSelf()) continue;
        now.push_back(v);
        if (std::find(onScreen.begin(), onScreen.end(), v) == onScreen.end()) {
          const float at = rt.GetTime().GameTime() - start;
          out.push_back(v->numberOfPassengersText->GetText() + "@" + std::to_string(static_cast<int>(at * 10 + 0.5f)));
        }
      }
      onScreen = now;
    }
    return out;
  }

  CargoNotifierView* notifier = nullptr;
};

TEST_F(CargoNotifierTest, OneNoticePerPassengerEachDelayBoardingShowsNone) {
  settings.defaultCargoCount = 2;  // people per figure: 10
  MakeController({3});
  MakeNotifier(0.5f);
  Step(30);  // boarded before the notifier started: nothing queued
  EXPECT_EQ(Record(60), std::vector<std::string>{});
  ASSERT_EQ(notifier->NotificationPool()->PooledObjects().size(), 3u);

  controller->TryAddCargo();  // the row is full now
  Seat(0, 0)->DamageCargo();  // two come loose, one is killed: three removals
  // Times in tenths of a second after the first frame: added first, then one per 0.5 s.
  EXPECT_EQ(Record(100),
            (std::vector<std::string>{"<color=#00FF00FF>+10</color>@0", "<color=#FF0000FF>-10</color>@5",
                                      "<color=#FF0000FF>-10</color>@10", "<color=#FF0000FF>-10</color>@15"}));
  EXPECT_EQ(notifier->PendingNotifications(), 0u);
  EXPECT_EQ(notifier->NotificationPool()->PooledObjects().size(), 3u) << "at most two on screen at once";
}

TEST_F(CargoNotifierTest, ANoticeIsParkedAgainAfterOneSecond) {
  settings.defaultCargoCount = 1;
  MakeController({3});
  MakeNotifier(1.0f);
  Step(60);
  controller->TryAddCargo();
  Step(2);
  const CargoNotificationView* view = notifier->NotificationPool()->PooledObjects()[0].InstancedObject();
  ASSERT_TRUE(view->gameObject().ActiveSelf());
  EXPECT_TRUE(view->passangersAddedGO->ActiveSelf());
  Step(46);  // 0.94 s after it showed
  EXPECT_TRUE(view->gameObject().ActiveSelf());
  Step(4);  // past 1 s
  EXPECT_FALSE(view->gameObject().ActiveSelf());
  EXPECT_FALSE(notifier->NotificationPool()->PooledObjects()[0].IsBorrowed());
}

}  // namespace
}  // namespace passengers_test
