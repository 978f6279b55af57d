#pragma once
// The ship on the map. When the map starts it stands where it stood last time ("map-ship-distance",
// 0 when absent) and its target is just before the point of the next level to play:
// T = GetDistanceOfPoint(U, N) − stoppingDistance. T is saved at once, so a visit that ends before
// the ship arrives starts the next one at the target. Each frame, while short of T, it flies on by
// speed × frame time (the last step may pass T by less than one frame's travel); a ship already at
// or past T stays where it is. It faces along the path: rotation = atan2 of the direction − 90°
// (the ship is drawn pointing up). Past the path's ends the place follows endOfPathInstruction.
//
// Lifecycle: a component of the map scene.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/paths/EndOfPathInstruction.h"

namespace engine {
class KeyValueStore;
class Transform;
class VertexPath;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LevelController;
class LevelDataController;
class PathController;
class SavedFloatItem;

class ShipPathController : public engine::Component {
public:
  static constexpr const char* kDistanceKey = "map-ship-distance";

  static void Describe(engine::TypeBuilder<ShipPathController>& t);

  ShipPathController();
  ~ShipPathController() override;

  engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Stop;
  engine::Ref<PathController> pathController;
  engine::Ref<engine::Transform> shipTransform;
  float speed = 2;                // world units per second
  float stoppingDistance = 0.5f;  // world units short of the next point, 0..5

  void Inject(engine::Injector& in) override;
  void Start() override;
  void Update() override;

  float DistanceTravelled() const { return distanceTravelled; }
  float MaxDistanceToTravel() const { return maxDistanceToTravel; }

private:
  void MoveTo(float distance);

  LevelController* levelController_ = nullptr;
  LevelDataController* levelDataController_ = nullptr;
  engine::KeyValueStore* store_ = nullptr;
  std::unique_ptr<SavedFloatItem> savedDistanceReached;
  const engine::VertexPath* path = nullptr;
  float distanceTravelled = 0;
  float maxDistanceToTravel = 0;
};

}  // namespace game
