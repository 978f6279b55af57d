/*
 * Ties the menu component classes to the names that scene files use for them, and ties one
 * animation event to the method it should call. RegisterMenuComponents does both in one pass. The
 * component names go into the registry the caller hands in, while the event goes through the
 * static AnimationEvents interface. Nothing is created here.
 */
#include "game/menus/MenuComponents.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/menus/MenuSceneButton.h"
#include "game/menus/OkPromptView.h"
#include "game/menus/SplashScreenController.h"
#include "game/menus/StarInfoPromptView.h"
#include "game/menus/StatEntryView.h"
#include "game/menus/StatScrollView.h"
#include "game/menus/StatisticsView.h"
#include "game/menus/TotalStatsView.h"
#include "game/menus/TransitionCanvas.h"
#include "game/menus/TransitionScreenAnimator.h"
#include "game/menus/TransitionScreenController.h"
#include "game/menus/UIBarButton.h"
#include "game/menus/UIBarButtonGraphicsController.h"
#include "game/menus/UIBarController.h"
#include "game/menus/UIBarInputController.h"
#include "game/menus/UIBarInstaller.h"
#include "game/menus/UIBarUpgradeIndicator.h"
#include "game/menus/UIButton.h"
#include "game/menus/UISideBarAnimatorController.h"
#include "game/menus/YesNoPromptView.h"

namespace game {

// The type argument and the string are separate: the class can be renamed in C++ while its string
// stays, but changing a string cuts off the scene files that still use the old one.
void RegisterMenuComponents(engine::ComponentRegistry& registry) {
  registry.Register<MenuSceneButton>("MenuSceneButton");
  registry.Register<UIButton>("UIButton");
  registry.Register<StatEntryView>("StatEntryView");
  registry.Register<StatScrollView>("StatScrollView");
  registry.Register<StatisticsView>("StatisticsView");
  registry.Register<TotalStatsView>("TotalStatsView");
  registry.Register<UIBarButton>("UIBarButton");
  registry.Register<UIBarButtonGraphicsController>("UIBarButtonGraphicsController");
  registry.Register<UIBarController>("UIBarController");
  registry.Register<UIBarInputController>("UIBarInputController");
  registry.Register<UIBarInstaller>("UIBarInstaller");
  registry.Register<UIBarUpgradeIndicator>("UIBarUpgradeIndicator");
  registry.Register<UISideBarAnimatorController>("UISideBarAnimatorController");
  registry.Register<SplashScreenController>("SplashScreenController");
  registry.Register<TransitionScreenController>("TransitionScreenController");
  registry.Register<TransitionScreenAnimator>("TransitionScreenAnimator");
  registry.Register<TransitionCanvas>("TransitionCanvas");
  registry.Register<YesNoPromptView>("YesNoPromptView");
  registry.Register<OkPromptView>("OkPromptView");
  registry.Register<StarInfoPromptView>("StarInfoPromptView");
  // AnimateSlideOut only plays the slide-out state and leaves hiding the screen to this event.
  // Without the binding, the screen object would stay active after the animation had finished.
  engine::AnimationEvents::Register<TransitionScreenAnimator>("SlideOutEnd",
                                                              &TransitionScreenAnimator::SlideOutEnd);
}

}  // namespace game
