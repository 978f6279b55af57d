/*
 * Builds the inner integer item, which loads and rewrites the key.
 */
#include "game/core/SavedBoolItem.h"

namespace game {

SavedBoolItem::SavedBoolItem(std::string identifier, engine::KeyValueStore& store)
    : savedIntItem_(std::move(identifier), store) {}

}  // namespace game
