#pragma once
// Draws the world once per frame (the runtime's Render phase): every active and enabled renderer of
// the loaded scenes through the main camera, back to front, then the overlays (the UI draws its
// canvases there), then presents. Owns the sprite cache and the sorting layers; draws into a backend
// it does not own (the window's, or a null or offscreen one).
//
// Finding the system: constructing a RenderSystem installs it in its Runtime (as a RuntimeSystem)
// and records it in a process-wide table keyed by that Runtime, which renderers and cameras consult
// when they are enabled (`Find(GetRuntime())`). Keying by runtime keeps several runtimes in one
// process (tests, tools) apart, and the table is touched only on enable/disable and install. The
// system must be destroyed before its Runtime; on destruction it detaches every renderer and camera,
// so they simply stop being drawn.
//
// No heap allocation per frame once the sprite textures exist: the draw list reuses its storage.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteCache.h"

namespace engine {

class Renderer;

class RenderSystem final : public RuntimeSystem {
public:
  // Sprites come from assetsDir/sprites, the sorting layers from assetsDir/settings/SortingLayers.json
  // (a missing or bad file is reported and leaves the single layer "Default"). Renderers and cameras
  // that are already active in loaded scenes join at once.
  RenderSystem(Runtime& runtime, RenderBackend& backend, const std::filesystem::path& assetsDir);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The system installed in `runtime`, or nullptr.
  static RenderSystem* Find(const Runtime* runtime);

  Runtime& GetRuntime() const { return runtime_; }
  RenderBackend& Backend() const { return backend_; }
  SpriteCache& Sprites() { return sprites_; }
  const SortingLayers& Layers() const { return layers_; }
  void SetLayers(SortingLayers layers);

  // The first enabled camera tagged "MainCamera", else the first enabled camera, else nullptr.
  Camera* MainCamera() const;

  // Skipped while the backend is suspended (minimised window): nothing drawn, nothing presented.
  void Render() override;
  // Draws the current state (world and overlays) without presenting.
  void DrawFrame();
  // Draws the current state and writes it as a PNG (call between frames); the window's next frame
  // is unaffected. Fails on a null backend.
  bool SaveScreenshot(const std::string& path, std::string& error,
                      RenderBackend::PathOrigin origin = RenderBackend::PathOrigin::User);

  // Called after the world, in subscription order, every drawn frame.
  Subscription AddOverlay(std::function<void(RenderBackend&)> draw) { return overlays_.Subscribe(std::move(draw)); }

  size_t RendererCount() const { return renderers_.size(); }
  size_t CameraCount() const { return cameras_.size(); }
  // Renderers drawn (not culled) in the last frame.
  int LastFrameDrawn() const { return lastDrawn_; }

private:
  friend class Renderer;
  friend class Camera;
  void AddRenderer(Renderer* r);
  void RemoveRenderer(Renderer* r);
  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  void ResolveLayer(Renderer& r);

  struct DrawItem {
    int layer;
    int order;
    float z;
    uint64_t sequence;
    Renderer* renderer;
  };

  Runtime& runtime_;
  RenderBackend& backend_;
  SpriteCache sprites_;
  SortingLayers layers_;
  uint32_t layersVersion_ = 1;
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<DrawItem> drawList_;
  Event<RenderBackend&> overlays_;
  uint64_t nextSequence_ = 1;
  int lastDrawn_ = 0;
};

}  // namespace engine
