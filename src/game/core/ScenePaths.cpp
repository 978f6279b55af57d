/*
 * Strips the folders, split by either kind of slash, and a trailing ".json" from a scene path.
 */
#include "game/core/ScenePaths.h"

namespace game {

std::string ScenePaths::NameOf(const std::string& scenePath) {
  std::string name = scenePath;
  size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  const std::string ext = ".json";
  // The strict size comparison leaves a name that is just ".json" whole.
  if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
    name.resize(name.size() - ext.size());
  return name;
}

}  // namespace game
