/*
 * Keeps the canvas object alive across scene loads by handing it to the scene manager in Start,
 * unless it already lives in the persistent scene.
 */
#include "game/menus/TransitionCanvas.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace game {

void TransitionCanvas::Describe(engine::TypeBuilder<TransitionCanvas>&) {}

void TransitionCanvas::Start() {
  engine::GameObject* object = GetGameObject();
  // Made straight into the persistent scene with the application's objects: already kept.
  if (object->GetScene() != nullptr && object->GetScene()->IsPersistent()) return;
  // A child object isn't moved: it gets a warning and stays in its scene, under its parent.
  if (object->Parent() != nullptr) {
    engine::Log::Warning("TransitionCanvas on {} must sit on a root object to survive scene loads",
                         object->Path());
    return;
  }
  if (engine::Runtime* runtime = GetRuntime()) runtime->Scenes().DontDestroyOnLoad(object);
}

}  // namespace game
