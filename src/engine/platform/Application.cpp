/*
 * Names platforms and opens links through SDL, with the scheme test ahead of the headless branch
 * so that headless runs refuse the same links.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

const char* Application::PlatformName(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::Desktop: return "Desktop";
    case RuntimePlatform::Editor: return "Editor";
    case RuntimePlatform::Web: return "Web";
  }
  return "Desktop";
}

bool Application::OpenURL(std::string_view url) {
  // substr clamps to the length of the url, so one shorter than the prefix compares unequal.
  auto starts = [&](std::string_view p) { return url.substr(0, p.size()) == p; };
  if (!(starts("https://") || starts("http://") || starts("mailto:"))) {
    Log::Warning("Refused to open \"{}\": only http, https and mailto links are opened", EscapeForLog(url));
    return false;
  }
  // Stored before the headless return so that tests can read it; the copy also gives SDL the
  // terminating NUL a string_view may lack.
  lastUrl_ = std::string(url);
  if (headless_) {
    Log::Info("Open URL {}", EscapeForLog(url));
    return true;
  }
  if (SDL_OpenURL(lastUrl_.c_str()) != 0) {
    Log::Warning("Could not open {}: {}", EscapeForLog(url), SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
