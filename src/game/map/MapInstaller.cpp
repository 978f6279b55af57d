/*
 * Binds a factory that clones the level point template. A missing template is reported at install
 * time with an exception, while the copying waits for each Create call.
 */
#include "game/map/MapInstaller.h"

#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/di/DiError.h"
#include "game/map/LevelPointView.h"

namespace game {

void MapInstaller::Describe(engine::TypeBuilder<MapInstaller>& t) {
  t.Field("levelPointTemplate", &MapInstaller::levelPointTemplate);
}

void MapInstaller::InstallBindings(engine::DiContainer& container) {
  const LevelPointView* tmpl = levelPointTemplate.Get();
  if (tmpl == nullptr)
    throw engine::DiError("MapInstaller on " + GetGameObject()->Path() + " has no levelPointTemplate");
  // The factory lambda runs after this function has returned, so it captures copies of the Ref and
  // the pointers, not locals by reference. The container and the scene must still exist whenever
  // it runs.
  engine::Ref<LevelPointView> templateRef = levelPointTemplate;
  engine::Scene* scene = GetGameObject()->GetScene();
  engine::DiContainer* target = &container;
  container.BindFactory<LevelPointView>([templateRef, scene, target]() -> LevelPointView* {
    const LevelPointView* source = templateRef.Get();
    if (source == nullptr) return nullptr;
    engine::InstantiateOptions options;
    // Injects every component of the copy, inactive children included, before activation, so code
    // that runs on waking already finds its dependencies.
    options.beforeActivate = [target](engine::GameObject& copy) {
      std::vector<engine::Component*> all;
      copy.GetComponentsInChildren(all, true);
      for (engine::Component* component : all) target->Inject(*component);
    };
    engine::GameObject* copy = engine::Instantiate(source->gameObject(), nullptr, scene, options);
    return copy != nullptr ? copy->GetComponent<LevelPointView>() : nullptr;
  });
}

}  // namespace game
