/*
 * Mirrors one stored integer in memory, loading it at construction and writing it through on each
 * change.
 */
#include "game/core/SavedIntItem.h"

#include "engine/storage/KeyValueStore.h"

namespace game {

SavedIntItem::SavedIntItem(std::string identifier, engine::KeyValueStore& store)
    : identifier_(std::move(identifier)), store_(&store) {
  // value_ is still 0 here, so an absent key reads as 0.
  value_ = store_->GetInt(identifier_, value_);
  Save();
}

void SavedIntItem::SetValue(int value) {
  value_ = value;
  Save();
}

bool SavedIntItem::Save() { return store_->SetInt(identifier_, value_); }

}  // namespace game
