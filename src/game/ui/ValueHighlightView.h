#pragma once
// A pop-up value: Show() titles the counter, counts it from 0 to the value and shows the object;
// unless told to stay, it plays "Hide" UpdateDelay + 0.2 s of game time later, and the animation's
// end (the event HideFromAnim) hides the object. It is placed switched off, so it starts hidden.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class ScoreTextUpdater;

class ValueHighlightView : public engine::Component {
public:
  static constexpr float kHideAfterCount = 0.2f;  // s of game time after the count

  static void Describe(engine::TypeBuilder<ValueHighlightView>& t);
  static void RegisterAnimationEvents();

  void Show(std::string_view titleText, int value, bool hideOnFinish = true);
  // Called by the end of the "Hide" animation.
  void HideFromAnim();

  // Editor-set.
  engine::Ref<ScoreTextUpdater> valueUpdater;
  engine::Ref<engine::Animator> animator;

private:
  engine::Task HideAsync();
};

}  // namespace game
