#pragma once
// Counts and unlocks the achievements. An application service (single, interfaces and self) bound
// by AchievementsInstaller; Initialize() loads one Achievement per model from the store.
//
// IncrementAchievement is called from signal handlers, so a type without a model logs an error and
// counts nothing instead of throwing across the bus. A second model of a type already loaded is
// reported and skipped: the first one counts.
#include <map>

#include "engine/core/Event.h"
#include "engine/di/IInitializable.h"
#include "engine/di/TypeList.h"
#include "game/achievements/Achievement.h"
#include "game/achievements/AchievementsControllerSettings.h"

namespace engine {
class Injector;
class KeyValueStore;
}  // namespace engine

namespace game {

class AchievementsView;

class AchievementsController : public engine::IInitializable {
public:
  using Settings = AchievementsControllerSettings;
  using Interfaces = engine::TypeList<engine::IInitializable>;

  void Inject(engine::Injector& in);
  void Initialize() override;

  void IncrementAchievement(AchievementType achievementType);

  int AchievementsCount() const { return static_cast<int>(typeToAchievement_.size()); }
  int CollectedAchievementsCount() const;
  // Null for a type without a model.
  const Achievement* Find(AchievementType type) const;

  engine::Event<AchievementType> OnAchievementUnlocked;

private:
  AchievementsView* achievementsView_ = nullptr;
  const Settings* settings_ = nullptr;
  engine::KeyValueStore* store_ = nullptr;
  std::map<AchievementType, Achievement> typeToAchievement_;
};

}  // namespace game
