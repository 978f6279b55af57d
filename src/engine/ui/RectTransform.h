#pragma once
// The placement of an interface object: a rectangle relative to its parent's rectangle.
//
//   anchorMin / anchorMax   fractions (0..1) of the parent rectangle the corners are tied to
//   pivot                   fraction of the own rectangle that sits at the anchored position and
//                           that rotation and scale turn around
//   anchoredPosition        pivot position relative to the anchor reference point
//                           (the anchors' box, interpolated by the pivot)
//   sizeDelta               size beyond the anchors' box (the plain size when both anchors coincide)
//   offsetMin / offsetMax   lower-left / upper-right corner relative to the anchor corners
//
// Units are canvas units (reference pixels), y up. A RectTransform replaces the object's Transform
// (GameObject::AttachComponent / AddComponent<RectTransform>()); its base local position is kept equal
// to anchor reference + anchored position, so the ordinary world matrix maps the rectangle onto the
// canvas. Setters that change this rectangle re-place the children at once; the canvas re-places its
// whole tree once per frame before raycasts and drawing, which also picks up screen-size changes.
// Writing the base local position directly (an animation clip through Transform) is adopted as a
// new anchored position.
#include "engine/assets/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

class Canvas;

class RectTransform : public Transform {
public:
  enum class Axis { Horizontal, Vertical };

  static void Describe(TypeBuilder<RectTransform>& t);

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  Vec2 AnchoredPosition() const;
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;

  // Anchor and pivot changes keep the anchored position (the rectangle follows the new anchors).
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Makes the rectangle `size` long on one axis, keeping anchors and pivot.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in its own local space (origin at the pivot).
  engine::Rect GetRect() const;
  // The parent's rectangle in the parent's local space; empty at the origin without a rect parent.
  engine::Rect ParentRect() const;
  // Corners in canvas world space (y-up screen pixels for an overlay canvas): bottom-left,
  // top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 out[4]) const;
  // Corners in screen pixels (top-left origin, as Input reports pointers), same order.
  void GetScreenCorners(Vec2 out[4]) const;
  // Axis-aligned bounds of the screen corners.
  engine::Rect ScreenRect() const;
  // Exact test against the (possibly rotated) rectangle.
  bool ContainsScreenPoint(Vec2 screen) const;
  // The outermost canvas above (or on) this object; nullptr when there is none.
  Canvas* RootCanvas() const;

  // Re-places this object and every rect descendant from their anchors.
  void RefreshLayout();

  bool IsRect() const override { return true; }
  void CopyFrom(const Transform& o) override;

private:
  Vec2 ComputeAnchorReference() const;
  void Place();            // writes the base local position from anchoredPosition_
  void RefreshChildren();
  void Adopt();            // takes over an external write of the base local position

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 anchoredPosition_{};
  // What Place() last wrote, to notice writes through the base Transform; identity of the parent it
  // was placed in, to notice re-parenting (compared, never dereferenced).
  Vec2 placedLocal_{};
  Vec2 placedReference_{};
  const void* placedParent_ = nullptr;
  bool placed_ = false;
};

}  // namespace engine
