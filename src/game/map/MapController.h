#pragma once
// Builds the map as the map scene comes up: one level point per standard level, made by the
// factory, parented to this object and named "Level-{i}", spread evenly along the path and
// initialised in order.
//
// Lifecycle: a component of the map scene; the points live with the scene. They are made in Awake,
// while the scene activates, so a tap in the very frame the map has loaded (a play script's click
// right after its wait_scene) already finds them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/map/LevelPointView.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LevelController;
class PathController;

class MapController : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<MapController>& t);

  engine::Ref<PathController> pathController;

  void Inject(engine::Injector& in) override;
  void Awake() override;

  const std::vector<LevelPointView*>& LevelPoints() const { return levelPoints_; }

private:
  LevelController* levelController_ = nullptr;
  LevelPointView::Factory* factory_ = nullptr;
  std::vector<LevelPointView*> levelPoints_;
};

}  // namespace game
