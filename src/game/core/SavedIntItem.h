#pragma once
// One integer of the device store bound to one key. The item keeps its own in-memory copy: reading
// never asks the store, writing updates the copy and the store at once. Constructing an item always
// writes the key (with 0 when it was absent), even for an owner that only reads. A write the disk
// refuses (full, locked) loses nothing: the copy holds the new value and the store keeps the write
// until it can save it, so a fresh item on the key reads it as well.
//
// Two items on the same key do not see each other's writes; an owner that must always see the
// latest stored value constructs a fresh item on each call. The store must outlive the item.
#include <string>

namespace engine {
class KeyValueStore;
}

namespace game {

class SavedIntItem {
 public:
  SavedIntItem(std::string identifier, engine::KeyValueStore& store);

  const std::string& Identifier() const { return identifier_; }
  int Value() const { return value_; }
  void SetValue(int value);
  // Writes the in-memory copy to the store again; true when it is on disk. On false the copy still
  // stands and the store keeps the write and saves it later (KeyValueStore, FailedWrites::Keep).
  bool Save();

 private:
  std::string identifier_;
  int value_ = 0;
  engine::KeyValueStore* store_;
};

}  // namespace game
