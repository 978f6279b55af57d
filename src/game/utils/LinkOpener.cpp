/*
 * Start ties the click of the Button beside it to UrlOpener through a lambda that reads `url` at
 * click time, so a later change to the field counts.
 */
#include "game/utils/LinkOpener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/utils/UrlOpener.h"

namespace game {

void LinkOpener::Start() {
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("LinkOpener on {} has no Button to listen to; its link cannot be opened", gameObject().Path());
    return;
  }
  click_ = button->OnClick.Subscribe([this] { Brenvik::OpenUrlWrapper::UrlOpener::Open(url); });
}

}  // namespace game
