#pragma once
// The side bar that slides in over a menu scene. Show() plays the animation state "Show" once
// (a second Show while it is open does nothing); Hide() plays "Hide" only while it is open. It
// starts closed in every scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class UISideBarAnimatorController : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<UISideBarAnimatorController>& t);

  void Show();
  void Hide();
  bool IsActive() const { return isActive; }

  engine::Ref<engine::Animator> animator;

private:
  void Play(const char* state);

  bool isActive = false;
};

}  // namespace game
