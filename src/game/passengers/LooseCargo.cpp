/*
 * Gives a released figure its start position and a random motion, then applies that motion frame
 * by frame. Move relies on a prior Activate, since until then both velocities and the spin are
 * zero.
 */
#include "game/passengers/LooseCargo.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/passengers/Cargo.h"

namespace game {

void LooseCargo::Describe(engine::TypeBuilder<LooseCargo>& t) {
  t.Field("initialMaxVelocityX", &LooseCargo::initialMaxVelocityX)
      .Field("initialMaxVelocityY", &LooseCargo::initialMaxVelocityY)
      .Field("maxRotation", &LooseCargo::maxRotation);
}

void LooseCargo::Activate(const Cargo& cargo) {
  engine::Runtime* rt = GetRuntime();
  if (!rt) rt = cargo.GetRuntime();
  // With no runtime on either object there is no random source, so the figure is placed and shown
  // but its velocity and spin stay as they were.
  if (!rt) {
    transform().SetPosition(cargo.transform().Position());
    gameObject().SetActive(true);
    return;
  }
  Activate(cargo, rt->GetRandom());
}

void LooseCargo::Activate(const Cargo& cargo, engine::Random& random) {
  transform().SetPosition(cargo.transform().Position());
  gameObject().SetActive(true);
  // Four separate statements fix the order of the draws, which a scripted source has to match.
  const float r1 = random.Value();
  const float r2 = random.Value();
  const float r3 = random.Value();
  const float r4 = random.Value();
  currentVelocityX = r1 * initialMaxVelocityX;
  // With the default of -5, r2 = 0.4 gives 0.4 * -5 - 1 = -3; the -1 keeps a draw of 0 moving
  // down.
  currentVelocityY = r2 * initialMaxVelocityY - 1.0f;
  currentEulerRotation = engine::Vec3{0, 0, r4 < 0.5f ? -r3 * maxRotation : r3 * maxRotation};
  if (cargo.transform().LocalPosition().x < 0) currentVelocityX = -currentVelocityX;
}

void LooseCargo::Move() {
  engine::Runtime* rt = GetRuntime();
  const float dt = rt ? rt->GetTime().DeltaTime() : 0.0f;
  const engine::Vec3 p = transform().Position();
  transform().SetPosition(engine::Vec3{p.x + currentVelocityX * dt, p.y + currentVelocityY * dt, 0});
  transform().SetLocalEulerAngles(transform().LocalEulerAngles() + currentEulerRotation);
}

}  // namespace game
