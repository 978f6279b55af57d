#pragma once
// The single-scene menus a button can open, each through its own SceneController menu load (so
// the menu music and the transition screen follow every switch the same way).
#include <array>
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace game {

enum class MenuScene { Map, Hangar, BoardingLine, Statistics, Leaderboards };

}  // namespace game

namespace engine {

template <>
struct EnumNames<game::MenuScene> {
  static constexpr std::array<std::string_view, 5> names{"Map", "Hangar", "BoardingLine", "Statistics",
                                                         "Leaderboards"};
};

}  // namespace engine
