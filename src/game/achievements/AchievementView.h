#pragma once
// The achievement pop-up. Show() fills in the name and icon and switches the pop-up on, which starts
// its pop-up animation; the end of that animation (event PopUpAnimationEnded) waits delaySeconds and
// plays "AchievementHide"; the end of the hide (event HideAnimationEnded) switches it off.
//
// There is no queue: a Show() while the pop-up waits or hides cancels the pending hide and plays
// the pop-up from its start again with the new name and icon, so a later unlock is never hidden
// by the end of an earlier one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animator;
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

struct AchievementModel;

class AchievementView : public engine::Component {
public:
  static constexpr const char* kPopUpState = "AchievementPopUp";
  static constexpr const char* kHideState = "AchievementHide";

  static void Describe(engine::TypeBuilder<AchievementView>& t);
  static void RegisterAnimationEvents();

  void Show(const AchievementModel& model);
  void PopUpAnimationEnded();
  void HideAnimationEnded();

  bool IsActive() const { return isActive_; }

  // Editor-set.
  engine::Ref<engine::Text> achievementText;
  engine::Ref<engine::Image> achievementIcon;
  float delaySeconds = 2.0f;  // 0 to 5
  engine::Ref<engine::Animator> animator;

private:
  engine::Task HideAfterDelay();

  bool isActive_ = false;
  bool hiding_ = false;
};

}  // namespace game
