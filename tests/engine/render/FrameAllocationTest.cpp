// Drawing a warm frame must not touch the heap: renderers, the draw list, line geometry and the
// sprite cache all reuse their storage. This binary counts every operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "RenderTestWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SpriteRenderer.h"

namespace {
std::atomic<long> g_news{0};
}  // namespace

void* operator new(std::size_t n) {
  g_news.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  g_news.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

TEST(FrameAllocation, WarmFramesAllocateNothing) {
  rendertest::TempAssets assets;
  NullRenderBackend backend;
  rendertest::World world(backend, assets.Root());
  std::vector<Transform*> moving;
  for (int i = 0; i < 200; ++i) {
    SpriteRenderer* r = world.Add<SpriteRenderer>("s", {-2.5f + 0.025f * i, 0, 0});
    r->sprite = i % 2 ? "red" : "quad";
    r->sortingLayerName = i % 3 ? "Default" : "Enemies";
    if (i % 7 == 0) r->material = Material::HitFlash();
    if (i % 11 == 0) {
      r->drawMode = SpriteDrawMode::Tiled;
      r->size = {2.5f, 1.5f};
    }
    moving.push_back(&r->transform());
  }
  LineRenderer* line = world.Add<LineRenderer>("beam");
  line->positions = {{-2, -3, 0}, {0, -2, 0}, {2, -3, 0}};
  line->sprite = "quad";
  line->textureMode = LineTextureMode::Tile;
  int overlays = 0;
  Subscription sub = world.system->AddOverlay([&overlays](RenderBackend&) { overlays++; });

  auto move = [&](int frame) {
    for (size_t i = 0; i < moving.size(); ++i) moving[i]->SetLocalRotation(static_cast<float>(frame * 3 + i));
    line->textureOffset.x = 0.1f * static_cast<float>(frame);
  };
  // A whole turn of warm-up: sprites passing a right angle get a texture with the turn baked in,
  // once per turn.
  constexpr int kWarm = 120;
  for (int f = 0; f < kWarm; ++f) {
    move(f);
    world.system->Render();
  }
  long total = 0;
  for (int f = kWarm; f < kWarm + 10; ++f) {
    move(f);
    long before = g_news.load();
    world.system->Render();
    total += g_news.load() - before;
  }
  EXPECT_EQ(total, 0) << "allocations in 10 warm frames";
  EXPECT_EQ(overlays, kWarm + 10);
  EXPECT_GT(backend.FrameCounters().quads, 200);
}

}  // namespace
