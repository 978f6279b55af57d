#pragma once
// The shield's picture on the ship: hidden while the shield is off; while it is
// on, white with alpha RemainingDuration / Duration + 0.3 (so it fades as the
// shield runs down but never vanishes before it ends), and the broken sprite
// for the last second. A Duration of 0 or less never shows it (no shield can be
// on then).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRef.h"
#include "game/core/ShieldControllerSettings.h"

namespace engine {
template <class T>
class TypeBuilder;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ShieldController;

class ShieldGraphics : public engine::Component {
 public:
  static constexpr float kBrokenBelow = 1.0f;  // s left when the broken sprite shows
  static constexpr float kAlphaFloor = 0.3f;

  static void Describe(engine::TypeBuilder<ShieldGraphics>& t);
  void Inject(engine::Injector& in) override;
  void Start() override;
  void Update() override;

  // Editor-set.
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::SpriteRef shieldGraphics;        // the intact shield
  engine::SpriteRef brokenShieldGraphics;  // the failing shield

 private:
  ShieldController* shieldController = nullptr;
  ShieldControllerSettings* shieldSettings = nullptr;
};

}  // namespace game
