#pragma once
// The statistics table's totals: all-time deaths and every star earned (the standard levels and
// the candy level), as decimal integers, written once when the screen starts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Injector;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class HighscoreController;

class TotalStatsView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<TotalStatsView>& t);
  void Inject(engine::Injector& in) override;
  void Start() override;

  engine::Ref<engine::Text> totalDeathsText;
  engine::Ref<engine::Text> totalStarsText;

private:
  HighscoreController* highscoreController = nullptr;
};

}  // namespace game
