/*
 * Holds one coin's motion as a two-state machine. Activate() starts it scattering; Move() switches
 * it to pulled once the target is in reach, and from then on Accelerate() raises the magnet speed
 * instead of damping the scatter. Only the next Activate() switches it back. The two queries at
 * the end just report; they change nothing, and the caller acts on them.
 */
#include "game/economy/magneticcoin/MagneticCoin.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Brenvik::MagneticCoin {

namespace {

// A magnitude uniform in [0, 1] times `largest`, negated when the second draw is 0.5 or more.
float ScatterComponent(engine::Random& random, float largest) {
  // Takes two draws per call. With largest = 2, draws of 0.25 and 0.7 give -0.5.
  const float magnitude = random.Value() * largest;
  return random.Value() >= 0.5f ? -magnitude : magnitude;
}

}  // namespace

void MagneticCoin::Settings::Describe(engine::TypeBuilder<Settings>& t) {
  t.Field("spreadVelocity", &Settings::spreadVelocity, 0.0f, 5.0f)
      .Field("spreadVelocityDrag", &Settings::spreadVelocityDrag, 0.0f, 0.5f)
      .Field("constantSpeedX", &Settings::constantSpeedX, -1.0f, 1.0f)
      .Field("constantSpeedY", &Settings::constantSpeedY, -1.0f, 1.0f)
      .Field("acceleration", &Settings::acceleration, 0.0f, 1.0f)
      .Field("collectDistance", &Settings::collectDistance, 0.0f, 1.0f)
      .Field("magnetDistance", &Settings::magnetDistance, 0.0f, 2.0f)
      .Field("lifespan", &Settings::lifespan, 0.0f, 10.0f);
}

void MagneticCoin::Describe(engine::TypeBuilder<MagneticCoin>& t) { t.Field("settings", &MagneticCoin::settings); }

void MagneticCoin::Activate(engine::Vec2 initialPosition, engine::Transform* target) {
  transform().SetPosition(engine::Vec3{initialPosition.x, initialPosition.y, 0});
  targetTransform = target;
  currentSpeed = 0;
  currentLifespan = 0;
  isMoving = false;
  float sx = 0, sy = 0;
  if (engine::Runtime* runtime = GetRuntime()) {
    engine::Random& random = runtime->GetRandom();
    sx = ScatterComponent(random, settings.spreadVelocity);  // x before y: replays depend on it
    sy = ScatterComponent(random, settings.spreadVelocity);
  }
  spreadVelocity = {sx, sy, 0};
  mainVelocity = {settings.constantSpeedX, settings.constantSpeedY, 0};
  // Activated last, so that components reacting to the activation find the position and speeds
  // already reset.
  gameObject().SetActive(true);
}

// Replaces the earlier bonus instead of adding to it. Activate() leaves the bonus alone, so a
// reused coin keeps it until the next call.
void MagneticCoin::AddBonuses(float bonus) { magnetDistanceBonus = bonus; }

void MagneticCoin::Deactivate() { gameObject().SetActive(false); }

void MagneticCoin::Accelerate() {
  // With a drag of 0.05, a scatter of 2 falls to 1.9 and then 1.805; the constant drift is not
  // damped.
  if (isMoving)
    currentSpeed += settings.acceleration;
  else
    spreadVelocity = spreadVelocity * (1.0f - settings.spreadVelocityDrag);
}

void MagneticCoin::Move() {
  engine::Runtime* runtime = GetRuntime();
  const float dt = runtime ? runtime->GetTime().DeltaTime() : 0.0f;
  currentLifespan += dt;
  engine::Transform* target = targetTransform.Get();
  engine::Transform& self = transform();
  if (isMoving && target) {
    const engine::Vec3 to = target->Position();
    const engine::Vec3 offset = to - self.Position();
    const float remaining = offset.Magnitude();
    // When the target is within one step the coin lands exactly on it, which prevents overshooting
    // and a division by zero. Otherwise, at speed 0.1 and distance 0.5, it covers a fifth of the
    // offset.
    if (remaining <= currentSpeed || remaining == 0.0f)
      self.SetPosition(to);
    else
      self.SetPosition(self.Position() + offset * (currentSpeed / remaining));
    return;
  }
  if (!isMoving && target) {
    const float reach = settings.magnetDistance + magnetDistanceBonus;
    // The pull starts with the next Move(); this frame still drifts below. A pulled coin whose
    // target is gone also falls through to the drift.
    if (engine::Vec2::Distance(self.Position(), target->Position()) <= reach) isMoving = true;
  }
  self.SetPosition(self.Position() + (spreadVelocity + mainVelocity) * dt);
}

bool MagneticCoin::CanBeCollected() const {
  const engine::Transform* target = targetTransform.Get();
  // Strictly below, so a collectDistance of 0 never collects; without a target the answer is
  // false.
  return target && engine::Vec2::Distance(transform().Position(), target->Position()) < settings.collectDistance;
}

// Age equal to the lifespan already counts, so a lifespan of 0 is over at once.
bool MagneticCoin::ShouldDisappear() const { return currentLifespan >= settings.lifespan; }

}  // namespace Brenvik::MagneticCoin
