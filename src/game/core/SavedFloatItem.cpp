/*
 * Loads a float from the store if its key exists and writes it through on each change.
 */
#include "game/core/SavedFloatItem.h"

#include "engine/storage/KeyValueStore.h"

namespace game {

SavedFloatItem::SavedFloatItem(std::string identifier, engine::KeyValueStore& store)
    : identifier_(std::move(identifier)), store_(&store) {
  // The check keeps an absent key absent; saving 0.0 here would turn IsDefault false.
  if (store_->HasKey(identifier_)) {
    value_ = store_->GetFloat(identifier_, 0.0f);
    Save();
  }
}

void SavedFloatItem::SetValue(float value) {
  value_ = value;
  Save();
}

bool SavedFloatItem::IsDefault() const { return !store_->HasKey(identifier_); }

bool SavedFloatItem::Save() { return store_->SetFloat(identifier_, value_); }

}  // namespace game
