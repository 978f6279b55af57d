/*
 * Ticks the application container first and then each loaded scene's, skipping scenes whose
 * container is absent or has not started.
 */
#include "app/ContainerTicker.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/SceneManager.h"

namespace app {

void ContainerTicker::AfterUpdate() {
  app_.Tick();
  engine::SceneManager& sm = runtime_.Scenes();
  for (size_t i = 0; i < sm.SceneCount(); ++i)  // a tick may load or unload scenes: index, recheck
    if (engine::DiContainer* c = sm.SceneAt(i)->Container(); c && c->Started()) c->Tick();
}

void ContainerTicker::Render() {
  app_.LateTick();
  engine::SceneManager& sm = runtime_.Scenes();
  // The count is read anew on each pass, so the index stays in range.
  for (size_t i = 0; i < sm.SceneCount(); ++i)
    if (engine::DiContainer* c = sm.SceneAt(i)->Container(); c && c->Started()) c->LateTick();
}

}  // namespace app
