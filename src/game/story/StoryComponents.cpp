/*
 * Makes the story components known to the registry under the names used in scene and prefab files.
 */
#include "game/story/StoryComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/story/CargoNotificationView.h"
#include "game/story/CargoNotifierView.h"
#include "game/story/CoinFlowVisualizer.h"
#include "game/story/DelayedMaskedBar.h"
#include "game/story/MaskedBar.h"
#include "game/story/PlayerUI.h"

namespace game {

void RegisterStoryComponents(engine::ComponentRegistry &r) {
  r.Register<MaskedBar>("MaskedBar");
  // DelayedMaskedBar describes only its speed, so naming MaskedBar as its base links it to the
  // inherited movableBar field.
  r.Register<DelayedMaskedBar, MaskedBar>("DelayedMaskedBar");
  r.Register<CargoNotificationView>("CargoNotificationView");
  r.Register<CargoNotifierView>("CargoNotifierView");
  r.Register<PlayerUI>("PlayerUI");
  r.Register<CoinFlowVisualizer>("CoinFlowVisualizer");
}

}  // namespace game
