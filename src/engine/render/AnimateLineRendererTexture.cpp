/*
 * Sets a line's texture offset from the game time, using the renderer that Awake found.
 */
#include "engine/render/AnimateLineRendererTexture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void AnimateLineRendererTexture::Awake() {
  line_ = gameObject().GetComponent<LineRenderer>();
  if (!line_) Log::Warning("AnimateLineRendererTexture on {} has no LineRenderer to scroll", gameObject().Path());
}

void AnimateLineRendererTexture::LateUpdate() {
  LineRenderer* line = line_.Get();
  Runtime* runtime = GetRuntime();
  if (!line || !runtime) return;
  // Computed from total time, not added up per frame, so skipped frames cause no drift: 3 s at
  // speed 0.5 gives 1.5.
  line->textureOffset = {runtime->GetTime().GameTime() * scrollSpeed, 0};
}

}  // namespace engine
