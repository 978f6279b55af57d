#pragma once
// The scene installer that every menu scene with the bottom bar lists: binds the scene's
// UIBarController instance, so the bar's input (and anything else in the scene) is injected with
// it. A scene that lists it without a controller set is a wiring fault (engine::DiError).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Installer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class UIBarController;

class UIBarInstaller : public engine::Component, public engine::Installer {
public:
  static void Describe(engine::TypeBuilder<UIBarInstaller>& t);

  void InstallBindings(engine::DiContainer& container) override;

  engine::Ref<UIBarController> uiBarController;
};

}  // namespace game
