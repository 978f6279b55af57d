#pragma once
// The drill boss's right arm, which launches the saw: each operation plays one state of its
// animator ("LaunchSaw", "Compress", "Decompress") and does nothing without one. The "LaunchSaw"
// animation carries the event TriggerShootFromAnimation, which raises OnShootAnimation; the saw
// launcher listens and throws its saw. The arm must therefore sit on its animator's object.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Animator;
}  // namespace engine

namespace game {

class DrillRightArmController : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<DrillRightArmController>& t);

  void PlayLaunchSaw();
  void Compress();
  void Decompress();
  // The animation event of "LaunchSaw".
  void TriggerShootFromAnimation();

  engine::Event<> OnShootAnimation;

  engine::Ref<engine::Animator> animator;  // editor-set

private:
  void Play(const char* state);
};

}  // namespace game
