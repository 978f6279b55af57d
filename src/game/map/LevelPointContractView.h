#pragma once
// The coins a level has paid against its contract, under its point: "{0}/{1}" with the coins
// earned in the level and its maxCoins; switched off for a level beyond the unlocked one.
//
// Lifecycle: part of the level point template; set by LevelPointView.Init.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LevelController;
class LevelDataController;

class LevelPointContractView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<LevelPointContractView>& t);

  engine::Ref<engine::Text> coinsLeftText;  // a world-space label

  void Inject(engine::Injector& in) override;
  void ToggleView(int levelIndex);

private:
  LevelController* levelController_ = nullptr;
  LevelDataController* levelDataController_ = nullptr;
};

}  // namespace game
