#pragma once
// The loss screen's coins: each time it appears its counter jumps to 0 and counts to what the play
// earned (only the coins collected in flight, the fares being 0 once the ship is destroyed).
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

class LoseCoinsText : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<LoseCoinsText>& t);
  void Inject(engine::Injector& in) override;
  void OnEnable() override;

  engine::Ref<ScoreTextUpdater> totalScoreUpdater;  // editor-set

private:
  LevelCoinsRetriever* levelCoinsRetriever = nullptr;
};

}  // namespace game
