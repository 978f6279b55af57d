/*
 * Lets one controller hold the shared instance and moves its object to the persistent scene, while
 * later copies destroy theirs. OnEnable settles who holds the instance, and Start relies on that
 * result.
 */
#include "game/core/PersistentObjectsController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace game {

void PersistentObjectsController::Describe(engine::TypeBuilder<PersistentObjectsController>&) {}

void PersistentObjectsController::OnEnable() {
  // When the holder itself is enabled again, neither branch applies and nothing changes.
  if (instance_.Get() == nullptr) {
    instance_ = this;
  } else if (instance_.Get() != this) {
    engine::Destroy(GetGameObject());
  }
}

void PersistentObjectsController::Start() {
  // A copy that lost in OnEnable must not be made persistent, should its Start still run.
  if (instance_.Get() != this) return;
  engine::GameObject* object = GetGameObject();
  if (object->Parent() != nullptr) {
    engine::Log::Warning("PersistentObjectsController on {} must sit on a root object to survive scene loads",
                         object->Path());
    return;
  }
  if (engine::Runtime* runtime = GetRuntime()) runtime->Scenes().DontDestroyOnLoad(object);
}

}  // namespace game
