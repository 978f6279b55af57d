/*
 * Drives a coin's uniform scale from a clock of its own, counted in fractions of the coin's
 * lifespan. OnEnable reads the lifespan once and restarts the clock, then Update advances it and
 * both apply the curve.
 */
#include "game/economy/ScaleCoinAnimation.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/economy/magneticcoin/MagneticCoin.h"

namespace game {

void ScaleCoinAnimation::Describe(engine::TypeBuilder<ScaleCoinAnimation>& t) {
  t.Field("magneticCoin", &ScaleCoinAnimation::magneticCoin).Field("scaleCurve", &ScaleCoinAnimation::scaleCurve);
}

void ScaleCoinAnimation::Awake() {
  // A coin set in the editor is kept; the sibling is only the fallback.
  if (!magneticCoin.Get()) magneticCoin = gameObject().GetComponent<Brenvik::MagneticCoin::MagneticCoin>();
}

void ScaleCoinAnimation::OnEnable() {
  const auto* coin = magneticCoin.Get();
  lifeSpan = coin ? coin->Lifespan() : 0.0f;
  currentTime = lifeSpan > 0 ? 0.0f : 1.0f;
  ApplyScale();
}

void ScaleCoinAnimation::Update() {
  if (lifeSpan > 0) {
    const engine::Runtime* runtime = GetRuntime();
    // With a lifespan of 4 s, a frame of 0.02 s adds 0.005.
    currentTime += (runtime ? runtime->GetTime().DeltaTime() : 0.0f) / lifeSpan;
  } else {
    currentTime = 1;
  }
  ApplyScale();
}

void ScaleCoinAnimation::ApplyScale() {
  const float s = scaleCurve.Evaluate(currentTime);
  transform().SetLocalScale({s, s, s});
}

}  // namespace game
