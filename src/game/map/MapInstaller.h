#pragma once
// The map scene's installer: binds LevelPointView::Factory, whose Create() copies the level point
// template into the map scene and injects the copy from the map's container.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Installer.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LevelPointView;

class MapInstaller : public engine::Component, public engine::Installer {
public:
  static void Describe(engine::TypeBuilder<MapInstaller>& t);

  engine::Ref<LevelPointView> levelPointTemplate;

  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game
