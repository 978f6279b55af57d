#pragma once
// Marks which of the five bottom-bar buttons is lit: each Activate… operation turns all five off
// (map, hangar, stats, menu, leaderboards) and then lights the one it names. A button left empty
// in the scene is skipped.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class UIBarButton;

class UIBarButtonGraphicsController : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<UIBarButtonGraphicsController>& t);

  void ActivateMapButton();
  void ActivateHangarButton();
  void ActivateStatsButton();
  void ActivateLeaderboardsButton();
  void ActivateMenuButton();

  engine::Ref<UIBarButton> mapButton;
  engine::Ref<UIBarButton> hangarButton;
  engine::Ref<UIBarButton> statsButton;
  engine::Ref<UIBarButton> leaderboardsButton;
  engine::Ref<UIBarButton> menuButton;

private:
  void ActivateOnly(engine::Ref<UIBarButton>& button);
};

}  // namespace game
