#pragma once
// The slides of the transition screen. AnimateSlideInAsync shows the screen, plays "SlideIn" and
// completes after slideInDelay seconds of wall-clock time (in whole milliseconds, cut), so a slide
// asked for while the game is paused still ends. AnimateSlideOut plays "SlideOut", whose last
// event calls SlideOutEnd(), which hides the screen again.
//
// Lifecycle: lives with the transition screen for the whole run. Its object is the screen itself:
// hidden between transitions, shown from a slide-in until the slide-out's end.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class TransitionScreenAnimator : public engine::Component {
public:
  static constexpr const char* kSlideInState = "SlideIn";
  static constexpr const char* kSlideOutState = "SlideOut";

  static void Describe(engine::TypeBuilder<TransitionScreenAnimator>& t);

  float slideInDelay = 0.4f;  // seconds of wall-clock time the slide-in takes, 0..3
  engine::Ref<engine::Animator> animator;

  // Completes after slideInDelay × 1000 ms (cut to whole), at once when that is 0.
  engine::Task AnimateSlideInAsync();
  void AnimateSlideOut();
  // Animation event at the end of "SlideOut".
  void SlideOutEnd();
  // Takes the animator of its own object (what the editor's reset does).
  void Reset();
  // The wall-clock wait of a slide-in, in milliseconds.
  int SlideInMilliseconds() const;
};

}  // namespace game
