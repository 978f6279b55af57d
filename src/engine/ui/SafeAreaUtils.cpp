/*
 * Divides the safe area's corners by the screen size: xMin 50 on a screen 1000 pixels wide gives
 * an anchor x of 0.05.
 */
#include "engine/ui/SafeAreaUtils.h"

#include "engine/platform/Screen.h"

namespace engine {

Vec2 SafeAreaUtils::GetAnchorMin() {
  Rect a = Screen::SafeArea();
  return {a.xMin() / static_cast<float>(Screen::Width()), a.yMin() / static_cast<float>(Screen::Height())};
}

Vec2 SafeAreaUtils::GetAnchorMax() {
  Rect a = Screen::SafeArea();
  Vec2 m{a.xMax() / static_cast<float>(Screen::Width()), a.yMax() / static_cast<float>(Screen::Height())};
  if (m.x > 1 || m.y > 1) return {1, 1};
  return m;
}

}  // namespace engine
