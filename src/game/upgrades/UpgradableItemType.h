#pragma once
// The six upgrade kinds. The order is the order of creation and of every loop over the kinds, and
// each member's name is the store key of its level.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace game {

enum class UpgradableItemType : int32_t {
  Weapon = 0,
  Cargo = 1,
  Droid = 2,
  LifePool = 3,
  PowerupSpawnRate = 4,
  Magnet = 5,
};

}  // namespace game

template <>
struct engine::EnumNames<game::UpgradableItemType> {
  static constexpr std::array<std::string_view, 6> names{"Weapon", "Cargo", "Droid", "LifePool", "PowerupSpawnRate", "Magnet"};
};
