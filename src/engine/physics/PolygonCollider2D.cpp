/*
 * Cuts closed outlines into the convex pieces that a ColliderShape takes. The setters change
 * paths_, clear decomposed_ and call ShapeChanged; the cutting itself waits for Decompose, which
 * PieceCount and BuildShape run before they read pieces_. Pieces refer to points by index into
 * paths_, so they are only valid for the paths they were cut from. ComputeBounds skips the pieces
 * and uses the raw points, so it also covers outlines that Decompose left out.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

namespace {
// GetPath returns a reference, so a bad index needs an empty path that outlives the call.
const std::vector<Vec2> kNoPath;

// Twice the signed area of triangle abc, positive when a, b, c turn counter-clockwise: (0,0),
// (1,0), (0,1) gives 1.
float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

std::string Owner(const Component& c) {
  return c.GetGameObject() ? c.GetGameObject()->Path() : std::string("a detached object");
}
}  // namespace

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& t) {
  t.Field("paths", &PolygonCollider2D::paths_);
}

void PolygonCollider2D::SetPathCount(int count) {
  if (count < 0) count = 0;
  if (static_cast<size_t>(count) == paths_.size()) return;
  paths_.resize(static_cast<size_t>(count));
  decomposed_ = false;
  ShapeChanged();
}

const std::vector<Vec2>& PolygonCollider2D::GetPath(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= paths_.size()) return kNoPath;
  return paths_[static_cast<size_t>(index)];
}

// An index past the end grows the list: with one path, setting index 3 leaves paths 1 and 2 empty,
// and Decompose skips those without a warning.
void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
  if (index < 0) {
    Log::Error("PolygonCollider2D on {}: path index {} is negative; the path was not set", Owner(*this), index);
    return;
  }
  if (static_cast<size_t>(index) >= paths_.size()) paths_.resize(static_cast<size_t>(index) + 1);
  paths_[static_cast<size_t>(index)] = std::move(points);
  // Must come before ShapeChanged: a rebuild that still found the flag set would apply old indices
  // to the new points.
  decomposed_ = false;
  ShapeChanged();
}

int PolygonCollider2D::PieceCount() const {
  Decompose();
  return static_cast<int>(pieces_.size());
}

void PolygonCollider2D::Decompose() const {
  if (decomposed_) return;
  // Set before the work, so a bad path is warned about once per change and not on each query.
  decomposed_ = true;
  pieces_.clear();
  pieceIndices_.clear();
  std::vector<int> ring;
  for (size_t pi = 0; pi < paths_.size(); ++pi) {
    const std::vector<Vec2>& pts = paths_[pi];
    const int path = static_cast<int>(pi);
    auto warn = [&](const char* why) {
      Log::Warning("PolygonCollider2D on {}: path {} {}; fix its points", Owner(*this), path, why);
    };
    // Distinct consecutive points only; a closing point equal to the first is dropped too.
    ring.clear();
    bool finite = true;
    for (size_t i = 0; i < pts.size(); ++i) {
      if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) finite = false;
      // Compares with the last point kept, not the previous one, so a run of tiny steps still
      // yields a point once it has moved far enough. The limit is a squared length: 1e-10 means
      // 1e-5 units.
      if (!ring.empty() && (pts[i] - pts[static_cast<size_t>(ring.back())]).SqrMagnitude() < 1e-10f) continue;
      ring.push_back(static_cast<int>(i));
    }
    // A loop, because several trailing points may lie close to the first one.
    while (ring.size() > 1 && (pts[static_cast<size_t>(ring.back())] - pts[static_cast<size_t>(ring.front())]).SqrMagnitude() < 1e-10f)
      ring.pop_back();
    if (!finite) {
      warn("has a point that is not a finite number; it is left out");
      continue;
    }
    if (ring.size() < 3) {
      if (!pts.empty()) warn("has fewer than three distinct points; it is left out");
      continue;
    }
    auto at = [&](int idx) { return pts[static_cast<size_t>(idx)]; };
    // Shoelace sum, twice the signed area: the default unit square gives 0.5 per edge, 2 in total.
    // A negative sum means the points run clockwise.
    float area2 = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
      Vec2 a = at(ring[i]), b = at(ring[(i + 1) % ring.size()]);
      area2 += a.x * b.y - b.x * a.y;
    }
    if (std::fabs(area2) < 1e-8f) {
      warn("encloses no area; it is left out");
      continue;
    }
    // The convexity test, the ear test and InTriangle all assume counter-clockwise order from here
    // on.
    if (area2 < 0) std::reverse(ring.begin(), ring.end());

    // Convex means no corner turns right by more than a small rounding tolerance; points on a
    // straight edge pass.
    bool convex = true;
    for (size_t i = 0; i < ring.size() && convex; ++i) {
      if (Cross(at(ring[i]), at(ring[(i + 1) % ring.size()]), at(ring[(i + 2) % ring.size()])) < -1e-7f)
        convex = false;
    }
    auto emit = [&](std::initializer_list<int> idx) {
      pieces_.push_back(Piece{path, static_cast<int>(pieceIndices_.size()), static_cast<int>(idx.size())});
      pieceIndices_.insert(pieceIndices_.end(), idx.begin(), idx.end());
    };
    if (convex) {
      // Fans of at most eight points sharing the first point.
      const int n = static_cast<int>(ring.size());
      // Each fan starts at the last point of the one before, so neighbours share an edge and leave
      // no gap. With ten points and a limit of eight, the pieces are 0,1..7 and 0,7,8,9. Since i
      // stays below n - 1, the last fan still has at least three points.
      for (int i = 1; i < n - 1;) {
        const int end = std::min(i + ColliderShape::kMaxVertices - 2, n - 1);
        Piece p{path, static_cast<int>(pieceIndices_.size()), 0};
        pieceIndices_.push_back(ring[0]);
        for (int k = i; k <= end; ++k) pieceIndices_.push_back(ring[static_cast<size_t>(k)]);
        p.count = static_cast<int>(pieceIndices_.size()) - p.first;
        pieces_.push_back(p);
        i = end;
      }
      continue;
    }
    // Ear clipping of the counter-clockwise ring.
    bool stuck = false;
    // Every pass removes one point and then starts over, because erasing makes m and the neighbour
    // indices stale. A pass that removes nothing ends the loop as stuck.
    while (ring.size() > 3) {
      const size_t m = ring.size();
      bool cut = false;
      for (size_t i = 0; i < m; ++i) {
        const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
        const Vec2 a = at(ia), b = at(ib), c = at(ic);
        const float cr = Cross(a, b, c);
        if (std::fabs(cr) < 1e-9f) {  // b lies on the line a-c: drop it, nothing to cut
          ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
          cut = true;
          break;
        }
        if (cr < 0) continue;  // reflex corner
        bool empty = true;
        for (size_t k = 0; k < m && empty; ++k) {
          const int ik = ring[k];
          if (ik == ia || ik == ib || ik == ic) continue;
          const Vec2 p = at(ik);
          // An outline may touch itself, so another index can hold the same position as a corner;
          // counting it as inside would block a valid ear.
          if (p == a || p == b || p == c) continue;
          if (InTriangle(p, a, b, c)) empty = false;
        }
        if (!empty) continue;
        emit({ia, ib, ic});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        cut = true;
        break;
      }
      // Triangles emitted before this point stay in pieces_; only the rest of the ring is dropped.
      if (!cut) {
        stuck = true;
        break;
      }
    }
    if (stuck) {
      warn("crosses itself and could only be cut in part");
    } else if (ring.size() == 3 && Cross(at(ring[0]), at(ring[1]), at(ring[2])) > 1e-9f) {
      emit({ring[0], ring[1], ring[2]});
    }
  }
}

// The offset is added in local space, before toBody, as ComputeBounds does with toWorld. buf is
// large enough because a fan holds at most kMaxVertices points and an ear three.
void PolygonCollider2D::BuildShape(const Affine2& toBody, ColliderShape& out) const {
  Decompose();
  const Vec2 off = Offset();
  Vec2 buf[ColliderShape::kMaxVertices];
  for (const Piece& p : pieces_) {
    const std::vector<Vec2>& pts = paths_[static_cast<size_t>(p.path)];
    for (int k = 0; k < p.count; ++k)
      buf[k] = toBody.Apply(pts[static_cast<size_t>(pieceIndices_[static_cast<size_t>(p.first + k)])] + off);
    out.AddPolygon(buf, p.count);
  }
}

Rect PolygonCollider2D::ComputeBounds(const Affine2& toWorld) const {
  bool any = false;
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (const auto& path : paths_) {
    for (Vec2 p : path) {
      const Vec2 w = toWorld.Apply(p + Offset());
      // The first point seeds all four limits; starting from the zeros would wrongly stretch the
      // box to the origin.
      if (!any) {
        x0 = x1 = w.x;
        y0 = y1 = w.y;
        any = true;
      }
      x0 = std::min(x0, w.x);
      x1 = std::max(x1, w.x);
      y0 = std::min(y0, w.y);
      y1 = std::max(y1, w.y);
    }
  }
  // Without points the result is an empty box at the transformed offset.
  if (!any) {
    const Vec2 c = toWorld.Apply(Offset());
    return {c.x, c.y, 0, 0};
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
