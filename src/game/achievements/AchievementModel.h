#pragma once
// One achievement as the designer set it: which one, how many points unlock it, and the name and
// icon its pop-up shows.
#include <string>

#include "engine/render/SpriteRef.h"
#include "game/achievements/AchievementType.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

struct AchievementModel {
  static void Describe(engine::TypeBuilder<AchievementModel>& t);

  AchievementType achievementType = AchievementType::UnlockRainbow;
  int pointsRequired = 1;
  std::string achievementName;
  engine::SpriteRef icon;

  AchievementType GetAchievementType() const { return achievementType; }
  int PointsRequired() const { return pointsRequired; }
  const std::string& AchievementName() const { return achievementName; }
  const engine::SpriteRef& Icon() const { return icon; }
};

}  // namespace game
