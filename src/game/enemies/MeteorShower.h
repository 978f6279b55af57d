#pragma once
// Marks a meteor-shower wave; it only notes in the debug log that the shower started.
#include "engine/core/Component.h"

namespace game {

class MeteorShower : public engine::Component {
public:
  void OnEnable() override;
};

}  // namespace game
