#pragma once
// The ten achievements. Each member's name is part of its two store keys, so renaming one loses its
// saved points.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace game {

enum class AchievementType : int32_t {
  UnlockRainbow = 0,
  UnlockCandyLevel = 1,
  FinishGame = 2,
  NoCargosLeft = 3,
  LoseFirstCargo = 4,
  FinishAllContracts = 5,
  AllCargosDelivered = 6,
  DefeatBossSatellite = 7,
  DefeatBossEye = 8,
  DefeatBossDrill = 9,
};

}  // namespace game

template <>
struct engine::EnumNames<game::AchievementType> {
  static constexpr std::array<std::string_view, 10> names{
      "UnlockRainbow",      "UnlockCandyLevel",   "FinishGame",          "NoCargosLeft",  "LoseFirstCargo",
      "FinishAllContracts", "AllCargosDelivered", "DefeatBossSatellite", "DefeatBossEye", "DefeatBossDrill"};
};
