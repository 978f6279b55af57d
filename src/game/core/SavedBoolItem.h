#pragma once
// One flag of the device store, kept as an integer under its key through an inner SavedIntItem:
// any stored integer above 0 reads as true (a negative one as false); writing stores 1 or 0.
// Construction writes the key back at once, exactly as the integer item does.
#include <string>

#include "game/core/SavedIntItem.h"

namespace game {

class SavedBoolItem {
public:
  SavedBoolItem(std::string identifier, engine::KeyValueStore& store);

  const std::string& Identifier() const { return savedIntItem_.Identifier(); }
  bool Value() const { return savedIntItem_.Value() > 0; }
  void SetValue(bool value) { savedIntItem_.SetValue(value ? 1 : 0); }
  operator bool() const { return Value(); }  // NOLINT: a saved flag reads as its value

private:
  SavedIntItem savedIntItem_;
};

}  // namespace game
