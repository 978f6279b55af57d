#pragma once
// Holds the map's path: a Bezier path in this object's local space, sampled once into a vertex path
// when the object wakes. Level points stand on it evenly spaced by distance, the first at
// distanceOffset: point i of n at distanceOffset + (L − distanceOffset) / n × i, so the last one
// stands one spacing before the path's end. A LineRenderer on the same object, if any, is given the
// path's vertices, so the route is drawn where the points and the ship go.
//
// Lifecycle: a component of the map scene, read by MapController and ShipPathController in their
// Start (after every Awake, so the path is ready).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/paths/BezierPath.h"
#include "engine/paths/VertexPath.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class PathController : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<PathController>& t);

  float distanceOffset = 0;  // world units along the path to the first level point
  engine::BezierPath pathCreator;

  float DistanceOffset() const { return distanceOffset; }
  // The sampled path (local space of this object), built on first use.
  const engine::VertexPath& PathCreator();

  void Awake() override;

  // distanceOffset + (path length − distanceOffset) / objectsCount × objectIndex; distanceOffset
  // when there are no objects.
  float GetDistanceOfPoint(int objectIndex, int objectsCount);
  // The world point at that distance, clamped to the path's ends.
  engine::Vec3 GetObjectOnPathPosition(int objectIndex, int objectsCount);
  // Puts object k of the list at GetObjectOnPathPosition(k, count), keeping its z.
  template <class T>
  void DistributeObjectsOnPath(const std::vector<T*>& objectsToDistribute) {
    const int count = static_cast<int>(objectsToDistribute.size());
    for (int k = 0; k < count; ++k) {
      engine::Transform& t = objectsToDistribute[static_cast<size_t>(k)]->transform();
      engine::Vec3 p = GetObjectOnPathPosition(k, count);
      p.z = t.Position().z;
      t.SetPosition(p);
    }
  }

private:
  void Build();

  engine::VertexPath path_;
  bool built_ = false;
};

}  // namespace game
