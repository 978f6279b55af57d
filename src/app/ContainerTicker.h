#pragma once
// Drives the per-frame hooks of the dependency-injection containers: the application container and
// every loaded scene's, Tick after the components' Update and LateTick before drawing.
#include "engine/core/Runtime.h"

namespace engine {
class DiContainer;
}

namespace app {

class ContainerTicker final : public engine::RuntimeSystem {
public:
  ContainerTicker(engine::Runtime& runtime, engine::DiContainer& app) : runtime_(runtime), app_(app) {}
  void AfterUpdate() override;
  void Render() override;  // runs before the render system draws: it is installed first

private:
  engine::Runtime& runtime_;
  engine::DiContainer& app_;
};

}  // namespace app
