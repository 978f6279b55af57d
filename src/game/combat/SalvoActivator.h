#pragma once
// Starts its salvo controller's salvos when it starts (for salvos that run from the level's start
// rather than from a boss step).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SalvoController;

class SalvoActivator : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<SalvoActivator>& t);
  void Start() override;

  engine::Ref<SalvoController> salvoController;
};

}  // namespace game
