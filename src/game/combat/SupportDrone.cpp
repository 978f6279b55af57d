/*
 * Flies the drone toward one of two anchors a step at a time, after choosing at start whether and
 * how it shows. Inject must come before Start, which reads the upgrade level through the
 * retriever. Start leaves the speed at its maximum, and Update carries that speed from frame to
 * frame.
 */
#include "game/combat/SupportDrone.h"

#include <algorithm>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/Injector.h"
#include "game/upgrades/IUpgradeRetriever.h"

namespace game {

void SupportDrone::Describe(engine::TypeBuilder<SupportDrone>& t) {
  t.Field("levelOneGraphics", &SupportDrone::levelOneGraphics)
      .Field("levelTwoGraphics", &SupportDrone::levelTwoGraphics)
      .Field("leftTransform", &SupportDrone::leftTransform)
      .Field("rightTransform", &SupportDrone::rightTransform)
      .Field("targetTransform", &SupportDrone::targetTransform)
      .Field("minSpeed", &SupportDrone::minSpeed, 0.0f, 1.0f)
      .Field("maxSpeed", &SupportDrone::maxSpeed, 0.0f, 0.4f)
      .Field("speedGain", &SupportDrone::speedGain, 0.0f, 2.0f)
      .Field("breakingDistance", &SupportDrone::breakingDistance, 0.0f, 2.0f);
}

void SupportDrone::Inject(engine::Injector& in) { in.TryGet(upgradeController); }

void SupportDrone::Start() {
  // With no injected retriever the level counts as 0, which ends in the last branch: the drone is
  // switched off.
  const int level = upgradeController ? upgradeController->GetItemValue(UpgradableItemType::Droid) : 0;
  // Both looks go off first, so a look left active in the scene cannot show beside the chosen one.
  if (engine::GameObject* g = levelOneGraphics.Get()) g->SetActive(false);
  if (engine::GameObject* g = levelTwoGraphics.Get()) g->SetActive(false);
  if (level == 1) {
    if (engine::GameObject* g = levelOneGraphics.Get()) g->SetActive(true);
  } else if (level == 2) {
    if (engine::GameObject* g = levelTwoGraphics.Get()) g->SetActive(true);
  } else {
    gameObject().SetActive(false);
    return;
  }
  currentSpeed = maxSpeed;
}

void SupportDrone::Update() {
  engine::Transform* left = leftTransform.Get();
  engine::Transform* right = rightTransform.Get();
  // With either anchor gone the drone keeps its place and its speed for this frame.
  if (!left || !right) return;
  engine::Transform& self = gameObject().transform();
  const engine::Vec2 here = self.Position();
  engine::Transform* target =
      engine::Vec2::Distance(here, left->Position()) < engine::Vec2::Distance(here, right->Position())
          ? left
          : right;
  targetTransform = target;
  const engine::Vec2 goal = target->Position();

  // With speedGain 0.5 and a 0.02 s frame the ramp is 0.01, so slowing from 0.1 to 0.02 takes
  // about eight frames.
  const float ramp = GetRuntime()->GetTime().DeltaTime() * speedGain;
  // The ramp stops at the bounds: a long frame must not take the speed below minSpeed (a negative
  // step would push the drone away from its anchor) or above maxSpeed.
  if (engine::Vec2::Distance(here, goal) < breakingDistance) {
    if (currentSpeed > minSpeed) currentSpeed = std::max(minSpeed, currentSpeed - ramp);
  } else if (currentSpeed < maxSpeed) {
    currentSpeed = std::min(maxSpeed, currentSpeed + ramp);
  }
  const engine::Vec2 next = engine::Vec2::MoveTowards(here, goal, currentSpeed);
  // The step is worked out in x and y only; z is written as 0 on each move.
  self.SetPosition(engine::Vec3(next.x, next.y, 0));
}

}  // namespace game
