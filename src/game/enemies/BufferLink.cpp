/*
 * Each frame rewrites both tether lines so that they follow their own objects and the linked
 * enemy.
 */
#include "game/enemies/BufferLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace game {

void BufferLink::Describe(engine::TypeBuilder<BufferLink>& t) {
  t.Field("linkedEnemy", &BufferLink::linkedEnemy)
      .Field("lineRendererLeft", &BufferLink::lineRendererLeft)
      .Field("lineRendererRight", &BufferLink::lineRendererRight);
}

namespace {

void Tether(engine::LineRenderer* line, const engine::Vec3& to) {
  if (!line) return;
  // Forces exactly two points, whatever the line held before, so both indexed writes below are
  // valid.
  line->positions.resize(2);
  line->positions[0] = line->transform().Position();
  line->positions[1] = to;
}

}  // namespace

void BufferLink::Update() {
  EnemySpaceObject* enemy = linkedEnemy.Get();
  // Without an enemy the lines keep the points they were last given.
  if (!enemy) return;
  const engine::Vec3 to = enemy->transform().Position();
  Tether(lineRendererLeft.Get(), to);
  Tether(lineRendererRight.Get(), to);
}

}  // namespace game
