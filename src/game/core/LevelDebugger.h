#pragma once
// Development aid placed in every level scene. When it starts after a normal level load it logs
// "--- REGULAR LEVEL --- :" and the level's name; when the level scene was opened by itself (no
// level started yet) it logs "--- DEBUG LEVEL ----" and starts this level properly: the candy level
// when isCandyLevel is set, else standard level k, k being the number after the first "-" of its
// scene's name.
#include "engine/core/Component.h"
#include "game/core/LevelSettingsHandle.h"

namespace engine {
class Injector;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LevelController;

class LevelDebugger : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<LevelDebugger>& t);

  void Inject(engine::Injector& in) override;
  void Start() override;

  LevelSettingsHandle levelSettings;  // this scene's level asset, by name
  bool isCandyLevel = false;

private:
  LevelController* levelController_ = nullptr;
};

}  // namespace game
