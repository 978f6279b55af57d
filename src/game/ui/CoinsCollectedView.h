#pragma once
// The win screen's coins row: each time the row appears its counter counts to the coins collected
// in flight.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Injector;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LevelCoinsRetriever;
class ScoreTextUpdater;

class CoinsCollectedView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<CoinsCollectedView>& t);
  void Inject(engine::Injector& in) override;
  void OnEnable() override;

  engine::Ref<ScoreTextUpdater> scoreTextUpdater;  // editor-set

private:
  LevelCoinsRetriever* levelCoinsRetriever = nullptr;
};

}  // namespace game
