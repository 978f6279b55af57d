/*
 * Keeps one saved flag per standard level in a vector whose position is the level index, so the
 * flag of level 4 is stored under "rainbow-in-level-4". Initialize fills the vector; until then
 * HasFlag is false for every index, the count is 0 and saving does nothing.
 */
#include "game/core/RainbowDataController.h"

#include <stdexcept>

#include "engine/di/Injector.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/LevelController.h"

namespace game {

void RainbowDataController::Inject(engine::Injector& in) {
  in.Get(store_);
  in.Get(levelController_);
}

void RainbowDataController::Initialize() {
  // Cleared first so that a second call does not append another set of flags behind the old one.
  savedLevelRainbows.clear();
  const int levels = levelController_->StandardLevelsCount();
  for (int i = 0; i < levels; ++i)
    savedLevelRainbows.push_back(
        std::make_unique<SavedBoolItem>(levelRainbowIdentifier + std::to_string(i), *store_));
}

int RainbowDataController::GetRainbowsCollected() const {
  int collected = 0;
  for (const auto& flag : savedLevelRainbows)
    if (flag->Value()) ++collected;
  return collected;
}

bool RainbowDataController::HasFlag(int levelIndex) const {
  return levelIndex >= 0 && levelIndex < static_cast<int>(savedLevelRainbows.size());
}

void RainbowDataController::SaveRainbowCollected(int levelIndex) {
  if (!HasFlag(levelIndex)) return;
  savedLevelRainbows[static_cast<size_t>(levelIndex)]->SetValue(true);
}

bool RainbowDataController::IsCollected(int levelIndex) const {
  // Throws instead of answering false, so callers with an unchecked index ask HasFlag first, as
  // RainbowController::CanDropRainbow does.
  if (!HasFlag(levelIndex))
    throw std::out_of_range("levelIndex is out of range: " + std::to_string(levelIndex) +
                            " (the rainbow flags are 0 to " + std::to_string(savedLevelRainbows.size()) +
                            " - 1)");
  return savedLevelRainbows[static_cast<size_t>(levelIndex)]->Value();
}

}  // namespace game
