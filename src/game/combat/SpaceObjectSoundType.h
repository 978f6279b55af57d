#pragma once
// Which set of destruction sounds a space object plays when it is destroyed (the sound bank picks
// one effect of the set). Scenes name the members.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace game {

enum class SpaceObjectSoundType : int32_t { MediumExplosion = 0, LargeExplosion = 1, SmallExplosion = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::SpaceObjectSoundType> {
  static constexpr std::array<std::string_view, 3> names{"MediumExplosion", "LargeExplosion", "SmallExplosion"};
};
