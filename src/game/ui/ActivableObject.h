#pragma once
// An object that shows and hides on command: Activate() / Deactivate() set isActive and switch the
// object on or off to match. When the component starts it applies isActive, so a screen that was
// never shown hides itself on its first frame; a screen kept switched off in the scene stays off
// until its first Activate().
#include "engine/core/Component.h"

namespace game {

class ActivableObject : public engine::Component {
public:
  void Start() override;
  void Activate();
  void Deactivate();

  bool IsActive() const { return isActive; }

private:
  bool isActive = false;
};

}  // namespace game
