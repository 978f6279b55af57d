#pragma once
// A buffer: an enemy that travels round a Bezier path for ever at `speed`, looping over the path's
// end, and is removed together with what it is linked to (BufferShield). The path is written in the
// space of the buffer's parent (world space when it has none), so a buffer can circle a group that
// drifts down the screen.
//
// Destroying a buffer (DestroyBuffer: it fell below the play area, its shielded enemy died, or a
// scene binding asked) takes its hit points one at a time through TakeDamage, so the ordinary
// destruction runs with its OnDamaged per point, its notifications, coins and score. A buffer
// already destroyed is left alone; one that is still not destroyed once its starting points are
// spent (a listener healed it, or it started at 0) is destroyed outright, so the call always ends
// it and never loops.
#include "engine/assets/Reflection.h"
#include "engine/paths/BezierPath.h"
#include "engine/paths/VertexPath.h"
#include "game/combat/EnemySpaceObject.h"
#include "game/enemies/BezierPathFieldTraits.h"

namespace game {

class BufferEnemy : public EnemySpaceObject {
public:
  float speed = 0;  // units/s
  engine::BezierPath pathCreator;
  float distanceTraveled = 0;  // run-time

  static void Describe(engine::TypeBuilder<BufferEnemy>& t) {
    t.Field("speed", &BufferEnemy::speed).Field("pathCreator", &BufferEnemy::pathCreator);
  }

  void Awake() override { sampledPath_ = engine::VertexPath(pathCreator); }
  void Update() override;

  void DestroyBuffer();

private:
  engine::VertexPath sampledPath_;
};

}  // namespace game
