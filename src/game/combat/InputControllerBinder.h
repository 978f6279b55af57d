#pragma once
// Binds the game scene's input controller, as a single bound to its interfaces only: the touch
// controller (MobileInputController) on Android or when the player chose touch steering on another
// platform (the program's --touch; the mouse then acts as the finger), the keyboard/controller one
// (DesktopInputController) everywhere else.
namespace engine {
class DiContainer;
enum class RuntimePlatform;
}  // namespace engine

namespace game {

class InputControllerBinder {
public:
  static bool UsesTouch(engine::RuntimePlatform platform, bool touchChosen);
  static void Bind(engine::DiContainer& container, engine::RuntimePlatform platform, bool touchChosen);
};

}  // namespace game
