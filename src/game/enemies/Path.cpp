/*
 * Collects the waypoint nodes into a list and answers index and count queries from it.
 */
#include "game/enemies/Path.h"

#include "engine/core/GameObject.h"

namespace game {

void Path::GatherNodes() {
  // A flag, not an empty list, marks the search as done, so a path without nodes is not searched
  // again by each query.
  gathered_ = true;
  std::vector<PathNode*> nodes;
  gameObject().GetComponentsInChildren(nodes, true);
  pathNodes.assign(nodes.begin(), nodes.end());
}

engine::Transform* Path::GetNodeAt(int index) {
  if (!gathered_) GatherNodes();
  // With 3 nodes, 0 to 2 pass; -1 and 3 give nullptr.
  if (index < 0 || static_cast<size_t>(index) >= pathNodes.size()) return nullptr;
  PathNode* node = pathNodes[static_cast<size_t>(index)].Get();
  return node ? &node->transform() : nullptr;
}

int Path::NodeCount() {
  if (!gathered_) GatherNodes();
  return static_cast<int>(pathNodes.size());
}

}  // namespace game
