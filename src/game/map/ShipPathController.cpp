/*
 * Moves the map's ship along the path from a saved distance to a target set by the unlocked level.
 * Start loads the distance and fixes the target, Update adds each frame's travel, and MoveTo turns
 * a distance into a place and a heading. The path pointer stays null until Start has found its
 * references, which keeps Update idle without them.
 */
#include "game/map/ShipPathController.h"

#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/Injector.h"
#include "engine/paths/VertexPath.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/LevelController.h"
#include "game/core/LevelDataController.h"
#include "game/core/SavedFloatItem.h"
#include "game/enemies/EndOfPathInstructionNames.h"
#include "game/map/PathController.h"

namespace game {

ShipPathController::ShipPathController() = default;
// Defined here because the header only forward-declares SavedFloatItem, and unique_ptr needs the
// complete type to delete it.
ShipPathController::~ShipPathController() = default;

void ShipPathController::Describe(engine::TypeBuilder<ShipPathController>& t) {
  t.Field("endOfPathInstruction", &ShipPathController::endOfPathInstruction)
      .Field("pathController", &ShipPathController::pathController)
      .Field("shipTransform", &ShipPathController::shipTransform)
      .Field("speed", &ShipPathController::speed, 0.0f, 1000.0f)
      .Field("stoppingDistance", &ShipPathController::stoppingDistance, 0.0f, 5.0f);
}

void ShipPathController::Inject(engine::Injector& in) {
  in.Get(levelController_);
  in.Get(levelDataController_);
  in.Get(store_);
}

void ShipPathController::Start() {
  PathController* pc = pathController.Get();
  if (pc == nullptr || shipTransform.Get() == nullptr) {
    engine::Log::Error("ShipPathController on {} needs its pathController and shipTransform",
                       GetGameObject()->Path());
    return;
  }
  // Points into the PathController, which owns the path and must outlive its use here.
  path = &pc->PathCreator();
  savedDistanceReached = std::make_unique<SavedFloatItem>(kDistanceKey, *store_);
  // Read before SetValue below replaces it with the target; otherwise the ship would begin at its
  // goal and never travel.
  const float start = savedDistanceReached->Value();
  const int unlocked = levelDataController_->GetUnlockedLevelIndex();
  maxDistanceToTravel =
      pc->GetDistanceOfPoint(unlocked, levelController_->StandardLevelsCount()) - stoppingDistance;
  distanceTravelled = start;
  MoveTo(distanceTravelled);
  savedDistanceReached->SetValue(maxDistanceToTravel);
}

void ShipPathController::Update() {
  // Written as a negated less-than so that a NaN on either side also stops the ship.
  if (path == nullptr || !(distanceTravelled < maxDistanceToTravel)) return;
  distanceTravelled += speed * GetRuntime()->GetTime().DeltaTime();
  MoveTo(distanceTravelled);
}

void ShipPathController::MoveTo(float distance) {
  PathController* pc = pathController.Get();
  engine::Transform* ship = shipTransform.Get();
  if (pc == nullptr || ship == nullptr) return;
  // Path points and directions are local to the PathController's object, so its transform, not the
  // ship's, takes them to world space.
  const engine::Transform& frame = pc->transform();
  const engine::Vec2 world = frame.TransformPoint(path->GetPointAtDistance(distance, endOfPathInstruction));
  const engine::Vec2 direction =
      frame.TransformDirection(path->GetDirectionAtDistance(distance, endOfPathInstruction));
  ship->SetPosition({world.x, world.y, ship->Position().z});
  constexpr float kDegreesPerRadian = 57.29577951308232f;
  // A path heading straight up gives 90 - 90 = 0, and one heading right gives 0 - 90 = -90.
  ship->SetRotation(std::atan2(direction.y, direction.x) * kDegreesPerRadian - 90.0f);
}

}  // namespace game
