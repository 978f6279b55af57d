#pragma once
// One look of a level point (the regular or the boss one). Activate(levelIndex) plays "Active" on
// the point of the next level to play, switches the look on and, when the level is unlocked, shows
// one of its two number labels: the left one for a point left of the map's centre line (world
// x < 0), the right one otherwise; a locked point shows neither label but its lock. Both labels
// read levelIndex + 1 (levels are numbered from 1 on the map).
//
// Lifecycle: part of the level point template; set up once per map visit by LevelPointView.Init.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LevelDataController;

class LevelPointPartView : public engine::Component {
public:
  static constexpr const char* kActiveState = "Active";

  static void Describe(engine::TypeBuilder<LevelPointPartView>& t);

  engine::Ref<engine::GameObject> leftGo;
  engine::Ref<engine::Text> leftText;
  engine::Ref<engine::GameObject> rightGo;
  engine::Ref<engine::Text> rightText;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> lockGo;  // shown on a locked point

  void Inject(engine::Injector& in) override;

  void Activate(int levelIndex);
  void Deactivate();

private:
  LevelDataController* levelDataController_ = nullptr;
};

}  // namespace game
