/*
 * Start finds the body and remembers its place; each fixed step then either puts a fallen body
 * back or pushes it, never both.
 */
#include "tools/demo/DemoGravity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"

namespace tools {

void DemoGravity::Start() {
  body_ = gameObject().GetComponent<engine::Rigidbody2D>();
  if (!body_) engine::Log::Warning("DemoGravity on {} has no Rigidbody2D to pull", gameObject().Path());
  start_ = transform().Position();
}

void DemoGravity::FixedUpdate() {
  engine::Rigidbody2D* body = body_.Get();
  if (!body) return;
  if (body->Position().y < resetBelowY) {
    body->SetPosition(start_);
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    resets_++;
    return;
  }
  // Scaling by mass gives every body the same acceleration: mass 2 gets a force of -19.62.
  body->AddForce(acceleration * body->Mass());
}

}  // namespace tools
