#pragma once
// One row of the statistics table: the level's label, its deaths, its stars out of 3 and its coins
// out of the level's coin target. Rows are copies of a template made by StatScrollView.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class StatEntryView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<StatEntryView>& t);

  // levelText ← the identifier; deaths as a decimal integer; stars as "{0}/3"; coins as "{0}/{1}".
  void Setup(const std::string& levelIdentifier, int numberOfDeaths, int stars, int coins, int coinsMax);

  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> numberOfDeathsText;
  engine::Ref<engine::Text> starsText;
  engine::Ref<engine::Text> coinsText;
};

}  // namespace game
