#pragma once
// One float of the device store bound to one key, with its own in-memory copy (0.0 until loaded).
// Unlike the integer item, construction writes nothing when the key is absent, so IsDefault stays
// true until something sets Value; IsDefault asks the store each time (it is never cached), which
// is how the volume settings tell "never set" from "set to 0". The store must outlive the item.
#include <string>

namespace engine {
class KeyValueStore;
}

namespace game {

class SavedFloatItem {
 public:
  SavedFloatItem(std::string identifier, engine::KeyValueStore& store);

  const std::string& Identifier() const { return identifier_; }
  float Value() const { return value_; }
  void SetValue(float value);
  // True when the store holds no entry for the key at the moment of the question.
  bool IsDefault() const;
  // Writes the in-memory copy to the store again; true when it is on disk. On false the copy still
  // stands and the store keeps the write and saves it later (KeyValueStore, FailedWrites::Keep).
  bool Save();
  operator float() const { return value_; }  // NOLINT: a saved float reads as its value

 private:
  std::string identifier_;
  float value_ = 0.0f;
  engine::KeyValueStore* store_;
};

}  // namespace game
