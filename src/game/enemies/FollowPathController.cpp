/*
 * Samples the path in Awake, hands it to the followers in Start and advances them in Update.
 */
#include "game/enemies/FollowPathController.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace game {

void FollowPathController::Awake() { sampledPath_ = engine::VertexPath(pathCreator); }

void FollowPathController::Start() {
  // Passes the address of the member filled in Awake, so sampling has to come first.
  for (PathFollowerObject& f : pathFollowers) f.Init(&sampledPath_, endOfPathInstruction, rotateAlongPath);
}

void FollowPathController::Update() {
  const float dt = GetRuntime()->GetTime().DeltaTime();
  // Read once, so all followers in a frame are placed by the same controller transform.
  const engine::Affine2 pathToWorld = transform().WorldMatrix();
  for (PathFollowerObject& f : pathFollowers) f.Advance(dt, pathToWorld);
}

}  // namespace game
