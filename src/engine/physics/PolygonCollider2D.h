#pragma once
// A collider made of one or more closed paths (outlines) of points in the object's local space,
// each at least a triangle. A convex path becomes convex pieces of at most eight points; a
// concave one is cut into triangles (ear clipping). A path that cannot be cut (fewer than three
// distinct points, no area, or crossing itself) is reported once as a warning and simulated only
// as far as it could be cut. Replacing a path at run time rebuilds the shape at once.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
  int PathCount() const { return static_cast<int>(paths_.size()); }
  // Grows with empty paths or drops the last ones.
  void SetPathCount(int count);
  const std::vector<Vec2>& GetPath(int index) const;
  void SetPath(int index, std::vector<Vec2> points);
  // Path 0.
  const std::vector<Vec2>& Points() const { return GetPath(0); }
  void SetPoints(std::vector<Vec2> points) { SetPath(0, std::move(points)); }
  // Number of convex pieces the paths were cut into.
  int PieceCount() const;

  static void Describe(TypeBuilder<PolygonCollider2D>& t);

protected:
  void BuildShape(const Affine2& toBody, ColliderShape& out) const override;
  Rect ComputeBounds(const Affine2& toWorld) const override;

private:
  void Decompose() const;

  std::vector<std::vector<Vec2>> paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};

  // Convex pieces as runs of (path, point index), rebuilt lazily after a change.
  struct Piece {
    int path;
    int first;  // into pieceIndices_
    int count;
  };
  mutable std::vector<Piece> pieces_;
  mutable std::vector<int> pieceIndices_;
  mutable bool decomposed_ = false;
};

}  // namespace engine
