#pragma once
// Draws the root canvases of a runtime on top of the world: lowest sorting order first, each tree
// in hierarchy order (an object's graphics, then its children), so later siblings cover earlier
// ones. Inactive objects and disabled graphics are skipped; CanvasGroup alphas multiply down the
// tree (a group at alpha 0 skips its subtree); RectMask2D clips its children. Each canvas re-places
// its tree before it is drawn.
//
// Overlay canvases map through Canvas::WorldToScreen and then from engine::Screen pixels to the
// backend's logical pixels; world-space canvases through the main camera.
//
// Owns the text texture cache of its backend. Constructed from a RenderSystem it subscribes to the
// system's overlays; destroy it before the render system (and any backend it was given).
#include <SDL.h>

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextTextureCache.h"

namespace engine {

class Canvas;
class FontLibrary;
class GameObject;
class RenderBackend;
class RenderSystem;
class Runtime;
class SpriteCache;
struct UiDrawContext;

class UiRenderer {
public:
  explicit UiRenderer(RenderSystem& system);
  // Without a render system (tools, tests): draws when Draw is called; `sprites` may be null.
  UiRenderer(Runtime& runtime, RenderBackend& backend, SpriteCache* sprites);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void Draw();
  TextTextureCache& TextCache() { return text_; }
  // Graphics drawn in the last Draw.
  int LastFrameGraphics() const { return lastGraphics_; }

private:
  void DrawCanvas(Canvas& canvas);
  void DrawTree(GameObject& object, UiDrawContext& ctx, const Rect* clip);

  Runtime& runtime_;
  RenderBackend& backend_;
  SpriteCache* sprites_;
  TextTextureCache text_;
  Subscription overlay_;
  std::vector<Canvas*> canvases_;
  std::vector<SDL_Vertex> vertices_;
  int lastGraphics_ = 0;
};

}  // namespace engine
