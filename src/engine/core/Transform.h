#pragma once
// Position, rotation (degrees about z; x and y only tilt sprites in 2D, they never move children)
// and scale of a GameObject relative to its parent. The hierarchy itself is kept by GameObject;
// Transform reads it. World values are computed on demand by walking up the parents.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// 2D affine map: [a c tx; b d ty].
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine2 Inverse() const;
  static Affine2 TRS(Vec2 t, float degrees, Vec2 s);
};

class Transform : public Component {
public:
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float LocalRotation() const { return localEuler_.z; }  // degrees, counter-clockwise
  void SetLocalRotation(float degrees) { localEuler_.z = degrees; }
  Vec3 LocalEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  float Rotation() const;  // world degrees about z
  void SetRotation(float worldDegrees);
  Vec3 LossyScale() const;

  Affine2 LocalMatrix() const { return Affine2::TRS(localPosition_, localEuler_.z, localScale_); }
  Affine2 WorldMatrix() const;
  Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
  Vec2 TransformDirection(Vec2 localDir) const { return localDir.Rotated(Rotation()); }
  Vec2 Up() const { return Vec2::Up().Rotated(Rotation()); }
  Vec2 Right() const { return Vec2::Right().Rotated(Rotation()); }
  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
  void Rotate(float degrees) { localEuler_.z += degrees; }

  Transform* Parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t ChildCount() const;
  Transform* GetChild(size_t i) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Child by relative path "A/B/C"; nullptr when absent.
  Transform* Find(std::string_view path) const;

  // UI transforms override these; plain transforms are no rectangles.
  virtual bool IsRect() const { return false; }
  // Copies the placement of `o` (used when a transform is swapped for a RectTransform).
  virtual void CopyFrom(const Transform& o);

private:
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
