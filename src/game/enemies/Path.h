#pragma once
// A waypoint route for PathFollower: every PathNode on this object and its descendants, inactive ones
// included, in hierarchy order (depth first, parents before children, siblings in order). The nodes
// are gathered once, when the object wakes (or on the first query if a follower asks before that).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/enemies/PathNode.h"

namespace game {

class Path : public engine::Component {
public:
  std::vector<engine::Ref<PathNode>> pathNodes;  // run-time, filled when the object loads

  void Awake() override { GatherNodes(); }

  // The transform of node `index`; nullptr at or past the end (and for a node that has been
  // destroyed since), which the follower reads as "no more waypoints".
  engine::Transform* GetNodeAt(int index);
  int NodeCount();

private:
  void GatherNodes();
  bool gathered_ = false;
};

}  // namespace game
