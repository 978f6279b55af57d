#pragma once
// The level's melody: when the game scene starts, plays the current level's melody from its
// MelodyOffset, or the default track from 0 when the level names none (or its song file is
// missing), once and with a fade-in. Nothing plays without a current level.
#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LevelController;
class SoundController;
struct EngineServices;

class MelodyPlayer : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<MelodyPlayer>& t);

  void Inject(engine::Injector& in) override;
  void Start() override;

private:
  SoundController* soundController_ = nullptr;
  LevelController* levelController_ = nullptr;
  EngineServices* services_ = nullptr;
};

}  // namespace game
