#pragma once
// The saved rainbow flags, one per standard level in campaign order ("rainbow-in-level-" + index).
// An application service (single, interfaces and self, eager); Initialize() makes the flags and must
// run after LevelController::Initialize(), which takes the standard level list it counts (the
// application installer binds the two in that order).
#include <memory>
#include <string>
#include <vector>

#include "engine/di/IInitializable.h"
#include "engine/di/TypeList.h"
#include "game/core/SavedBoolItem.h"

namespace engine {
class Injector;
class KeyValueStore;
}  // namespace engine

namespace game {

class LevelController;

class RainbowDataController : public engine::IInitializable {
public:
  using Interfaces = engine::TypeList<engine::IInitializable>;

  static constexpr const char* levelRainbowIdentifier = "rainbow-in-level-";

  void Inject(engine::Injector& in);
  // Creates the flag of each standard level 0..N-1, in order.
  void Initialize() override;

  int GetRainbowsCollected() const;
  // Does nothing for an index without a flag (outside 0..N-1): the candy and intro levels have none.
  void SaveRainbowCollected(int levelIndex);
  // Throws std::out_of_range "levelIndex is out of range" outside 0..N-1.
  bool IsCollected(int levelIndex) const;
  // Whether levelIndex has a flag.
  bool HasFlag(int levelIndex) const;

private:
  engine::KeyValueStore* store_ = nullptr;
  LevelController* levelController_ = nullptr;
  std::vector<std::unique_ptr<SavedBoolItem>> savedLevelRainbows;
};

}  // namespace game
