/*
 * Formats a row as short text that carries only its position.
 */
#include "game/online/LeaderboardItemData.h"

#include <fmt/format.h>

namespace game {

std::string LeaderboardItemData::ToString() const { return fmt::format("Position: {0}", Position); }

}  // namespace game
