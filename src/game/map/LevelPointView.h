#pragma once
// One level's point on the map, made by LevelPointView::Factory from the level point template.
// Init(index) reads the unlocked index U, the level's boss flag and stars, and sets up its parts:
// the stars (hidden when locked), the rainbow marker, the contract text (hidden beyond U), the boss or the
// regular look. A pointer going down on the point's collider, not over an interface element, starts an
// unlocked level; a locked point ignores it silently.
//
// Lifecycle: made and initialised once per map visit by MapController; not refreshed while the
// map is shown (progress cannot change there).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Factory.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class SoundController;

class LevelController;
class LevelDataController;
class LevelPointContractView;
class LevelPointPartView;
class LevelPointRainbowView;
class LevelPointStarView;

class LevelPointView : public engine::Component {
public:
  using Factory = engine::Factory<LevelPointView>;

  static void Describe(engine::TypeBuilder<LevelPointView>& t);

  engine::Ref<LevelPointPartView> regularLevelPoint;
  engine::Ref<LevelPointPartView> bossLevelPoint;
  engine::Ref<LevelPointStarView> starView;
  engine::Ref<LevelPointRainbowView> rainbowView;
  engine::Ref<LevelPointContractView> contractView;

  void Inject(engine::Injector& in) override;
  void Init(int index);
  void OnPointerDown(engine::PointerEventData& data) override;

  int LevelIndex() const { return levelIndex; }
  bool IsUnlocked() const { return isUnlocked; }

private:
  LevelController* levelController_ = nullptr;
  SoundController* soundController_ = nullptr;
  LevelDataController* levelDataController_ = nullptr;
  int levelIndex = 0;
  bool isUnlocked = false;
};

}  // namespace game
