#pragma once
// Answers every meteor's destruction with its pieces. At Awake it makes a pool of broken meteors
// from `brokenMeteorPrefab`, 10 made ahead, parked under this object; while active it listens to
// Meteor::OnMeteorDestroyed and borrows one broken meteor per destroyed meteor, initialised with
// it. Broken meteors are never handed back: the eleventh meteor of a level makes the pool grow, so
// a level keeps to 10 breakable meteors.
#include <memory>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/enemies/BrokenMeteor.h"
#include "game/utils/ObjectPool.h"

namespace game {

class Meteor;

class BrokenMeteorSpawner : public engine::Component {
public:
  static constexpr int kPreparedBrokenMeteors = 10;

  engine::Ref<BrokenMeteor> brokenMeteorPrefab;

  static void Describe(engine::TypeBuilder<BrokenMeteorSpawner>& t) {
    t.Field("brokenMeteorPrefab", &BrokenMeteorSpawner::brokenMeteorPrefab);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Null until Awake, and without a template.
  const ObjectPool<BrokenMeteor>* Pool() const { return pool_.get(); }

private:
  void OnMeteorDestroyed(Meteor& meteor);

  std::unique_ptr<ObjectPool<BrokenMeteor>> pool_;
  engine::Subscription meteorDestroyed_;
};

}  // namespace game
