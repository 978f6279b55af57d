#pragma once
// Scrolls an ordinary level's backdrop: at start it gathers every background part on its object and
// below it, inactive ones included, and each frame, while animating, moves them in that order. The
// ship fade stops the backdrop while it runs and starts it again when it ends.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/enemies/IBackgroundPartController.h"

namespace game {

class BackgroundController : public engine::Component {
public:
  bool isAnimating = true;

  void StartAnimating() { isAnimating = true; }
  void StopAnimating() { isAnimating = false; }

  void Start() override;
  void Update() override;

private:
  struct Part {
    engine::Ref<engine::Component> component;  // liveness of the part
    IBackgroundPartController* part;
  };
  std::vector<Part> parts_;
};

}  // namespace game
