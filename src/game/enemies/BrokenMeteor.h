#pragma once
// The pieces of one destroyed meteor, one pooled object holding them. Init(meteor) puts it where
// the meteor was, with its rotation, switches it on, gives every piece the meteor body's velocity
// and then enables its ExplosionForce, which pushes the pieces apart as it becomes active (keep it
// disabled in the template). Each frame every piece that left the view (Bounds::IsOutside) is
// switched off; once no piece is on (shot pieces switch themselves off too), the broken meteor
// switches its own object off. It is never handed back to its pool.
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ExplosionForce;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Meteor;

class BrokenMeteor : public engine::Component {
public:
  std::vector<engine::Ref<engine::Rigidbody2D>> meteorParts;
  engine::Ref<engine::ExplosionForce> explosionForce;

  static void Describe(engine::TypeBuilder<BrokenMeteor>& t);

  void Init(Meteor& meteor);
  void Update() override;
};

}  // namespace game
