#pragma once
// A demo part: makes the dynamic Rigidbody2D on its object fall. The game's physics world has no
// gravity, so every fixed step this adds mass × `acceleration` as a continuous force. When the
// body drops below `resetBelowY` (world units) it is put back where it started, at rest, so the
// demo's falling crate keeps dropping through its sensor.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

namespace tools {

class DemoGravity : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<DemoGravity>& t) {
    t.Field("acceleration", &DemoGravity::acceleration).Field("resetBelowY", &DemoGravity::resetBelowY);
  }

  engine::Vec2 acceleration{0, -9.81f};  // units/s²
  float resetBelowY = -10;               // world units

  // Times the body was put back at its start.
  int Resets() const { return resets_; }

  void Start() override;
  void FixedUpdate() override;

private:
  engine::Ref<engine::Rigidbody2D> body_;
  engine::Vec2 start_{};
  int resets_ = 0;
};

}  // namespace tools
