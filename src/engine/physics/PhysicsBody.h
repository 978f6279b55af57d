#pragma once
// The world's record of one simulated body: the body of a Rigidbody2D, or the implicit body of a
// collider that has no enabled rigidbody above it. PhysicsWorld owns and pools these; components
// point at theirs only while attached. Nothing outside the physics module touches it.
//
// Box2D makes contacts only when one of the two bodies is dynamic, while the game needs triggers
// between anything (a bullet moved by its transform entering an enemy without a rigidbody, a coin
// on a kinematic body meeting the ship). The layout below solves that without changing how solid
// bodies behave: a sensor never pushes anything, so a body that carries only sensors is simulated
// as a dynamic body ("emulated") that nothing can move but its owner. A kinematic or static body
// that carries solid colliders keeps its true type, and its sensors ride on a dynamic companion
// body that follows it exactly each step.
#include <vector>

#include "engine/core/Transform.h"

class b2Body;

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct PhysicsBody {
  b2Body* main = nullptr;        // solid fixtures, and every fixture unless a companion exists
  b2Body* companion = nullptr;   // sensors of a non-dynamic body that also carries solids
  Rigidbody2D* rigidbody = nullptr;  // null: the implicit static body of `standalone`
  Collider2D* standalone = nullptr;
  GameObject* owner = nullptr;   // the object whose transform places the body
  std::vector<Collider2D*> colliders;

  // Layout in effect (see above).
  bool emulated = false;         // main is dynamic standing in for a body with only sensors
  bool hasCompanion = false;

  // The owner's placement as last pushed to or written back from the body; a difference at the
  // next step means game code moved the transform.
  Affine2 world;
  float rotation = 0;            // degrees

  // Main body pose right before the step, to tell whether the step moved it.
  float stepX = 0, stepY = 0, stepAngle = 0;
  // Moved along by its owner in this step: carried there by a velocity added for the step (see
  // PhysicsWorld::PushPlacements) on top of its own, `ownVelocity`, which comes back after it.
  bool sliding = false;
  float ownVelocityX = 0, ownVelocityY = 0;
  int index = -1;                // slot in the world's list of live bodies
};

}  // namespace engine
