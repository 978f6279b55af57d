#pragma once
// Shrinks (or pulses) a coin over its life: the coin's scale on all three axes follows scaleCurve
// over the life fraction, 0 when the coin appears and 1 when its lifespan is up. Sits on the coin
// template beside its MagneticCoin; the magneticCoin field defaults to that sibling.
//
// Each activation starts over: currentTime = 0 and lifeSpan = the coin's Lifespan, and the scale is
// set at once, so a pooled coin never shows the size it had when it was parked. A lifespan of 0 (a
// coin that vanishes in its first frame) shows curve(1) instead of dividing by zero.
#include "engine/assets/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Brenvik::MagneticCoin {
class MagneticCoin;
}

namespace game {

class ScaleCoinAnimation : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<ScaleCoinAnimation>& t);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  float CurrentTime() const { return currentTime; }

  // Editor-set.
  engine::Ref<Brenvik::MagneticCoin::MagneticCoin> magneticCoin;
  engine::AnimationCurve scaleCurve = engine::AnimationCurve::Constant(1.0f);  // life fraction -> scale

private:
  void ApplyScale();

  float currentTime = 0;
  float lifeSpan = 0;
};

}  // namespace game
