/*
 * Keeps the enabled renderers and cameras of one runtime and draws them in sorted order through
 * the main camera. Renderers and cameras hold a pointer back to their system, which the add,
 * remove and destructor code keeps in step with the lists. Each frame resolves sorting layers,
 * sorts a fresh draw list, draws it, then raises the overlays on top. Render presents the result,
 * while SaveScreenshot reads it back instead.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
// Maps runtimes to their systems for Find. The constructor adds an entry and the destructor
// removes it, so no entry outlives its system.
std::vector<std::pair<const Runtime*, RenderSystem*>>& Installed() {
  static std::vector<std::pair<const Runtime*, RenderSystem*>> table;
  return table;
}
}  // namespace

RenderSystem::RenderSystem(Runtime& runtime, RenderBackend& backend, const std::filesystem::path& assetsDir)
    : runtime_(runtime), backend_(backend), sprites_(backend, assetsDir / "sprites") {
  const std::filesystem::path layersFile = assetsDir / "settings" / "SortingLayers.json";
  std::string error;
  std::error_code ec;
  // A missing file is only a warning and a broken one an error; neither stops construction.
  if (!std::filesystem::exists(layersFile, ec))
    Log::Warning("{}: not found; every renderer draws in the single sorting layer \"Default\"",
                 layersFile.generic_string());
  else if (!layers_.Load(layersFile, error))
    Log::Error("{}; every renderer draws in the single sorting layer \"Default\"", error);

  Installed().emplace_back(&runtime_, this);
  runtime_.AddSystem(this);

  // Objects that became active before the system existed join now.
  std::vector<Renderer*> renderers;
  std::vector<Camera*> cameras;
  for (Scene* scene : runtime_.Scenes().LoadedScenes())
    for (auto& root : scene->Roots()) {
      root->GetComponentsInChildren(renderers);
      root->GetComponentsInChildren(cameras);
    }
  for (Renderer* r : renderers)
    if (r->IsActiveAndEnabled()) AddRenderer(r);
  for (Camera* c : cameras)
    if (c->IsActiveAndEnabled()) AddCamera(c);
}

RenderSystem::~RenderSystem() {
  // Renderers and cameras can outlive the system, so their back pointers are cleared to keep them
  // from reaching a destroyed object.
  for (Renderer* r : renderers_) {
    r->system_ = nullptr;
    r->slot_ = -1;
  }
  for (Camera* c : cameras_) c->system_ = nullptr;
  runtime_.RemoveSystem(this);
  auto& table = Installed();
  std::erase_if(table, [this](const auto& e) { return e.second == this; });
}

RenderSystem* RenderSystem::Find(const Runtime* runtime) {
  if (!runtime) return nullptr;
  auto& table = Installed();
  // Searches backwards, so the newest system wins when a runtime has several.
  for (auto it = table.rbegin(); it != table.rend(); ++it)
    if (it->first == runtime) return it->second;
  return nullptr;
}

void RenderSystem::SetLayers(SortingLayers layers) {
  layers_ = std::move(layers);
  // Makes every renderer's cached layer index stale, so ResolveLayer looks it up again on the next
  // frame.
  layersVersion_++;
}

void RenderSystem::AddRenderer(Renderer* r) {
  if (r->system_ == this) return;
  // A renderer belongs to one system at a time, so it leaves the former one before its slot is
  // overwritten.
  if (r->system_) r->system_->RemoveRenderer(r);
  r->system_ = this;
  r->slot_ = static_cast<int>(renderers_.size());
  r->sequence_ = nextSequence_++;
  renderers_.push_back(r);
}

// Removes in constant time by moving the last renderer into the gap: taking slot 1 out of A, B, C
// leaves A, C with C now at slot 1. This shuffles the list, which is why draw order relies on
// sequence_ and not on position. Clearing r's slot must come last, as r may itself be the last
// entry.
void RenderSystem::RemoveRenderer(Renderer* r) {
  if (r->system_ != this || r->slot_ < 0) return;
  size_t slot = static_cast<size_t>(r->slot_);
  Renderer* last = renderers_.back();
  renderers_[slot] = last;
  last->slot_ = static_cast<int>(slot);
  renderers_.pop_back();
  r->system_ = nullptr;
  r->slot_ = -1;
}

void RenderSystem::AddCamera(Camera* c) {
  if (c->system_ == this) return;
  if (c->system_) c->system_->RemoveCamera(c);
  c->system_ = this;
  c->sequence_ = nextSequence_++;
  cameras_.push_back(c);
}

void RenderSystem::RemoveCamera(Camera* c) {
  if (c->system_ != this) return;
  // An order-keeping erase, not the swap used for renderers, because MainCamera depends on the
  // list order.
  std::erase(cameras_, c);
  c->system_ = nullptr;
}

Camera* RenderSystem::MainCamera() const {
  // cameras_ is in enable order: the first match is the first enabled camera.
  for (Camera* c : cameras_)
    if (c->gameObject().Tag() == Camera::kMainCameraTag) return c;
  // Without a tagged camera the earliest enabled one serves; null means there is none.
  return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderSystem::ResolveLayer(Renderer& r) {
  // The lookup is skipped while neither the layer set nor the renderer's layer name has changed.
  if (r.layersVersion_ == layersVersion_ && r.resolvedLayerName_ == r.sortingLayerName) return;
  int index = layers_.IndexOf(r.sortingLayerName);
  if (index < 0) {
    index = layers_.DefaultIndex();
    std::string known;
    for (auto& n : layers_.Names()) known += (known.empty() ? "" : ", ") + n;
    Log::Error("{}: unknown sorting layer \"{}\" (known: {}); drawn in \"Default\"", r.gameObject().Path(),
               r.sortingLayerName, known);
  }
  r.layerIndex_ = index;
  r.layersVersion_ = layersVersion_;
  // Stored for unknown names too, so the error is logged once per name and layer set instead of
  // every frame.
  r.resolvedLayerName_ = r.sortingLayerName;
}

void RenderSystem::DrawFrame() {
  const TextureSize screen = backend_.LogicalSize();
  Camera* camera = MainCamera();
  lastDrawn_ = 0;
  // Without a camera the frame is still cleared and overlays still appear, but no renderer is
  // drawn.
  if (!camera) {
    backend_.BeginFrame(Color::Black());
    overlays_.Raise(backend_);
    sprites_.EndFrame();
    return;
  }
  const Camera::View view =
      camera->ViewFor(static_cast<float>(screen.width), static_cast<float>(screen.height));
  const Rect full{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  const bool partial = !(view.pixelRect == full);
  // Outside a partial viewport the screen is black, as letterbox bars are.
  backend_.BeginFrame(partial ? Color::Black() : camera->backgroundColor);
  if (partial) {
    backend_.FillRect(view.pixelRect, Color8::From(camera->backgroundColor), BlendMode::Normal);
    // Keeps renderers from painting over the black bars around the viewport.
    backend_.SetClipRect(&view.pixelRect);
  }

  drawList_.clear();
  for (Renderer* r : renderers_) {
    ResolveLayer(*r);
    float z = r->transform().Position().z;
    if (z != z) z = 0;  // NaN would break the ordering std::sort needs
    drawList_.push_back({r->layerIndex_, r->sortingOrder, z, r->sequence_, r});
  }
  // Larger z draws first, so at equal layer and order z 0 covers z 5. The sequence settles
  // remaining ties by the order of joining; std::sort does not keep equal items in place, so
  // without it overlapping sprites could swap between frames.
  std::sort(drawList_.begin(), drawList_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.sequence < b.sequence;
  });
  RenderContext ctx{backend_, sprites_, view};
  for (const DrawItem& item : drawList_) lastDrawn_ += item.renderer->Draw(ctx) ? 1 : 0;

  // Lifted before the overlays, which may cover the whole screen including the bars.
  if (partial) backend_.SetClipRect(nullptr);
  overlays_.Raise(backend_);
  sprites_.EndFrame();
}

void RenderSystem::Render() {
  if (backend_.Suspended()) return;
  DrawFrame();
  backend_.Present();
}

// Draws a fresh frame and reads it without presenting, since the pixels must be read before
// Present. Unlike Render, it does not check for a suspended backend.
bool RenderSystem::SaveScreenshot(const std::string& path, std::string& error,
                                  RenderBackend::PathOrigin origin) {
  DrawFrame();
  return backend_.SaveScreenshot(path, error, origin);
}

}  // namespace engine
