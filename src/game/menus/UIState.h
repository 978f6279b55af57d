#pragma once
// The menu states the bottom bar knows: one per menu scene it can switch to, and Menu for the side
// bar that slides in over whichever scene is open. Scene files name them ("Map", "Stats", ...).
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace game {

enum class UIState : int32_t { None = 0, Map = 1, Hangar = 2, Stats = 3, Leaderboards = 4, Menu = 5 };

}  // namespace game

namespace engine {

template <>
struct EnumNames<game::UIState> {
  static constexpr std::array<std::string_view, 6> names{"None",  "Map",          "Hangar",
                                                         "Stats", "Leaderboards", "Menu"};
};

}  // namespace engine
