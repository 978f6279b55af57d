#pragma once
// The transition screen that covers the display while scenes load. The scene service drives it
// through Instance: SlideInAsync() before a load (the blocking layer goes up first, so no button can
// start a second transition), SlideOut() once the new scene stands (the blocking layer goes down).
// The transition sounds listen to OnSlideIn and OnSlideOut.
//
// Lifecycle: placed once with the application's own objects and kept for the whole run. The first
// controller that becomes active takes Instance; a destroyed Instance reads as empty (runs that
// start in a scene without the screen simply load without sliding).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class TransitionScreenAnimator;

class TransitionScreenController : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<TransitionScreenController>& t);

  static TransitionScreenController* Instance() { return instance_.Get(); }

  engine::Ref<TransitionScreenAnimator> transitionScreenAnimator;
  engine::Ref<engine::GameObject> uiBlocking;  // a full-screen raycast target

  // Shows the blocking layer, raises OnSlideIn and completes with the animator's slide-in.
  engine::Task SlideInAsync();
  // Hides the blocking layer, raises OnSlideOut and starts the slide-out (not awaited).
  void SlideOut();

  void OnEnable() override;

  engine::Event<> OnSlideIn;
  engine::Event<> OnSlideOut;

private:
  static inline engine::Ref<TransitionScreenController> instance_;
};

}  // namespace game
