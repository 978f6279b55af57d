#pragma once
// Comic thresholds of the game settings (ComicsController's Settings; GameComicsSettings of the comics
// settings). Entry n is the all-time number of passengers lost at which the n-th passengers-lost
// comic is due; ascending (the settings loader refuses a list that is not).
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

struct ComicsControllerSettings {
  static void Describe(engine::TypeBuilder<ComicsControllerSettings>& t);

  std::vector<int> cargosToTriggerPillComics;
};

}  // namespace game
