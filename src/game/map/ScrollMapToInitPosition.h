#pragma once
// Scrolls the map to the next level to play when the map starts:
// y = min(minY × ((U + 1) / N − 0.2), 0), in floating point; a result outside the scroll range
// (after the candy level, U > N) is refused by the scroll controller and the map stays as placed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LevelController;
class LevelDataController;
class MapScrollController;

class ScrollMapToInitPosition : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<ScrollMapToInitPosition>& t);

  engine::Ref<MapScrollController> mapScrollController;

  void Inject(engine::Injector& in) override;
  void Start() override;

  // The y the map is moved to for unlocked index `unlocked` of `levels` standard levels.
  static float InitialY(float minY, int unlocked, int levels);

private:
  LevelController* levelController_ = nullptr;
  LevelDataController* levelDataController_ = nullptr;
};

}  // namespace game
