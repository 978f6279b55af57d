#pragma once
// The ship's banking: every frame the animator's "Blend" parameter is the horizontal input.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Animator;
}  // namespace engine

namespace game {

class IInputController;

class PlayerAnimController : public engine::Component {
public:
  static constexpr const char* kBlendParameter = "Blend";

  static void Describe(engine::TypeBuilder<PlayerAnimController>& t);
  void Inject(engine::Injector& in) override;
  void Update() override;

  engine::Ref<engine::Animator> animator;  // editor-set

private:
  IInputController* inputController = nullptr;
};

}  // namespace game
