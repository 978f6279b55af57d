/*
 * Builds 2D affine maps from position, rotation and scale, and uses them to turn local placement
 * into world placement and back. The getters start from the local values and fold in one ancestor
 * at a time, while the setters undo the parent's world value and store what is left. No world
 * value is cached, so a changed ancestor shows at the next call. Hierarchy calls go to GameObject,
 * with results translated back to transforms.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
  float r = degrees * kDeg2Rad, c = std::cos(r), sn = std::sin(r);
  // Scale applies first, then rotation, then translation: with 90 degrees and scale (2, 1), the
  // point (1, 0) becomes (2, 0), then about (0, 2), then moves by t.
  return {c * s.x, sn * s.x, -sn * s.y, c * s.y, t.x, t.y};
}

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  // A zero scale on either axis makes the determinant 0; the identity is returned instead of
  // dividing by it.
  if (std::fabs(det) < 1e-12f) return {};
  float id = 1.0f / det;
  Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
  // The inverse must also undo the translation, seen through the inverted linear part: scale 2
  // with tx 4 gives r.a 0.5 and r.tx -2, so 4 maps back to 0.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2 Transform::WorldMatrix() const {
  Affine2 m = LocalMatrix();
  // Each ancestor multiplies from the left, so the child's own matrix reaches a point first; the
  // product does not commute.
  for (const GameObject* p = gameObject().Parent(); p; p = p->Parent()) m = p->transform().LocalMatrix() * m;
  return m;
}

Vec3 Transform::Position() const {
  const GameObject* parent = gameObject().Parent();
  if (!parent) return localPosition_;
  // One walk up the parents: the 2D placement composes, depth (z) only adds up.
  Affine2 m = parent->transform().LocalMatrix();
  float z = localPosition_.z + parent->transform().localPosition_.z;
  for (const GameObject* p = parent->Parent(); p; p = p->Parent()) {
    m = p->transform().LocalMatrix() * m;
    z += p->transform().localPosition_.z;
  }
  Vec2 w = m.Apply(localPosition_);
  return {w.x, w.y, z};
}

void Transform::SetPosition(Vec3 world) {
  const GameObject* parent = gameObject().Parent();
  if (!parent) {
    localPosition_ = world;
    return;
  }
  // The world point goes through the parent's inverse, while z is a plain difference, mirroring
  // Position(): world z 7 under a parent at 5 stores 2.
  Vec2 l = parent->transform().WorldMatrix().Inverse().Apply(world);
  localPosition_ = {l.x, l.y, world.z - parent->transform().Position().z};
}

float Transform::Rotation() const {
  float r = localEuler_.z;
  for (const GameObject* p = gameObject().Parent(); p; p = p->Parent()) r += p->transform().localEuler_.z;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  const GameObject* parent = gameObject().Parent();
  // Only z is written, so the x and y tilt survive. World 90 under a parent at 30 stores 60.
  localEuler_.z = parent ? worldDegrees - parent->transform().Rotation() : worldDegrees;
}

Vec3 Transform::LossyScale() const {
  Vec3 s = localScale_;
  for (const GameObject* p = gameObject().Parent(); p; p = p->Parent()) {
    Vec3 ps = p->transform().localScale_;
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

Transform* Transform::Parent() const {
  GameObject* p = gameObject().Parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

size_t Transform::ChildCount() const { return gameObject().ChildCount(); }
Transform* Transform::GetChild(size_t i) const { return &gameObject().Child(i)->transform(); }
int Transform::SiblingIndex() const { return gameObject().SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject().SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { gameObject().SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
  GameObject* o = gameObject().Find(path);
  return o ? &o->transform() : nullptr;
}

void Transform::CopyFrom(const Transform& o) {
  localPosition_ = o.localPosition_;
  localEuler_ = o.localEuler_;
  localScale_ = o.localScale_;
}

}  // namespace engine
