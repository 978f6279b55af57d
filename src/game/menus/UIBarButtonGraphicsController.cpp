/*
 * Keeps the bottom bar's highlight exclusive by clearing the whole row before lighting one button.
 * The public operations differ only in the reference they hand to ActivateOnly, and no record is
 * kept of which button was lit before.
 */
#include "game/menus/UIBarButtonGraphicsController.h"

#include "engine/assets/Reflection.h"
#include "game/menus/UIBarButton.h"

namespace game {

void UIBarButtonGraphicsController::Describe(engine::TypeBuilder<UIBarButtonGraphicsController>& t) {
  t.Field("mapButton", &UIBarButtonGraphicsController::mapButton)
      .Field("hangarButton", &UIBarButtonGraphicsController::hangarButton)
      .Field("statsButton", &UIBarButtonGraphicsController::statsButton)
      .Field("leaderboardsButton", &UIBarButtonGraphicsController::leaderboardsButton)
      .Field("menuButton", &UIBarButtonGraphicsController::menuButton);
}

void UIBarButtonGraphicsController::ActivateMapButton() { ActivateOnly(mapButton); }
void UIBarButtonGraphicsController::ActivateHangarButton() { ActivateOnly(hangarButton); }
void UIBarButtonGraphicsController::ActivateStatsButton() { ActivateOnly(statsButton); }
void UIBarButtonGraphicsController::ActivateLeaderboardsButton() { ActivateOnly(leaderboardsButton); }
void UIBarButtonGraphicsController::ActivateMenuButton() { ActivateOnly(menuButton); }

void UIBarButtonGraphicsController::ActivateOnly(engine::Ref<UIBarButton>& button) {
  // The target is switched off in this loop too, so the order matters: lighting it before the loop
  // would leave it dark. After ActivateStatsButton, for example, statsButton gets Deactivate first
  // and Activate last.
  for (engine::Ref<UIBarButton>* each :
       {&mapButton, &hangarButton, &statsButton, &menuButton, &leaderboardsButton})
    if (UIBarButton* b = each->Get()) b->Deactivate();
  if (UIBarButton* b = button.Get()) b->Activate();
}

}  // namespace game
