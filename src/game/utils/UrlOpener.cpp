/*
 * Passes a link on to the platform layer unless the game runs on Web.
 */
#include "game/utils/UrlOpener.h"

#include "engine/platform/Application.h"

namespace Brenvik::OpenUrlWrapper {

void UrlOpener::Open(std::string_view url) {
  if (engine::Application::Platform() == engine::RuntimePlatform::Web) return;
  engine::Application::OpenURL(url);
}

}  // namespace Brenvik::OpenUrlWrapper
