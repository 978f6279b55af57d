#pragma once
// The win screen's fares row: each time the row appears its counter counts to the fares of the
// passengers on board (economy, first class and those riding over capacity).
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

class DeliveredPassengersView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<DeliveredPassengersView>& t);
  void Inject(engine::Injector& in) override;
  void OnEnable() override;

  engine::Ref<ScoreTextUpdater> scoreTextUpdater;  // editor-set

private:
  LevelCoinsRetriever* levelCoinsRetriever = nullptr;
};

}  // namespace game
