#pragma once
// The bottom bar's buttons, wired to the scene's UIBarController while this component is active:
// map → Map, hangar → Hangar, stats → Stats, enlarge → Stats, menu → Menu, leaderboards →
// Leaderboards. Each of the six subscriptions is dropped when it becomes inactive. A button left
// empty in the scene (the enlarge button outside the map) is skipped.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/menus/UIState.h"

namespace engine {
class Injector;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class UIBarController;
class UIButton;

class UIBarInputController : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<UIBarInputController>& t);

  void Inject(engine::Injector& in) override;
  void OnEnable() override;
  void OnDisable() override;

  // Editor-set.
  engine::Ref<UIButton> mapButton;
  engine::Ref<UIButton> hangarButton;
  engine::Ref<UIButton> statsButton;
  engine::Ref<UIButton> leaderboardsButton;
  engine::Ref<UIButton> menuButton;
  engine::Ref<UIButton> enlargeButton;

private:
  engine::Subscription Route(engine::Ref<UIButton>& button, UIState state);

  UIBarController* uiBarController = nullptr;
  std::array<engine::Subscription, 6> clicks_;
};

}  // namespace game
