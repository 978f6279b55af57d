#pragma once
// The destruction score: the score values of everything destroyed, added up over all plays
// ("destroyed-enemies-score"), and how many things were destroyed ("destroyed-enemies-count").
// An application service (single, interfaces and self); Initialize() makes both saved integers.
// The score installer feeds it every SpaceObjectDestroyed signal.
#include <memory>

#include "engine/di/IInitializable.h"
#include "engine/di/TypeList.h"
#include "game/core/SavedIntItem.h"

namespace engine {
class Injector;
class KeyValueStore;
}  // namespace engine

namespace game {

class DestroyedEnemyScoreData : public engine::IInitializable {
public:
  using Interfaces = engine::TypeList<engine::IInitializable>;

  static constexpr const char* kScoreKey = "destroyed-enemies-score";
  static constexpr const char* kDestroyedCountKey = "destroyed-enemies-count";

  void Inject(engine::Injector& in);
  void Initialize() override;

  int Score() const { return score ? score->Value() : 0; }
  int DestroyedCount() const { return destroyedCount ? destroyedCount->Value() : 0; }

  // score += `points`, then destroyedCount += 1, each written at once.
  void AddScore(int points);

private:
  engine::KeyValueStore* store_ = nullptr;
  std::unique_ptr<SavedIntItem> score;
  std::unique_ptr<SavedIntItem> destroyedCount;
};

}  // namespace game
