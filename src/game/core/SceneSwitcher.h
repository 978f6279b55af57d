#pragma once
// Switch() (wired to an interface button) loads scenePath as the only scene. The load runs as an
// application-scope routine at the next routine phase, because it unloads the scene holding the
// button that asked for it.
#include <string>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SceneSwitcher : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<SceneSwitcher>& t);

  void Switch();

  std::string scenePath;  // the scene's name or asset path
};

}  // namespace game
