/*
 * Gives each object marked with a DropShadow a child sprite on the shadow layer and keeps that
 * child at a fixed world offset from it. Init covers the markers found in the runtime's scenes,
 * AddLateShadow those that turn up afterwards, and LateUpdate moves the shadows. Casters, shadows
 * and markers sit in three parallel arrays that share a slot index, so they must be resized
 * together.
 */
#include "engine/render/ShadowCasterController.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectUtils.h"

namespace engine {

Color ShadowCasterController::ShadowColor(float alpha) {
  // Alpha is cut to a whole byte: 0.5 gives 127, so 127/255. The mask keeps the low eight bits, so
  // values above 1 wrap instead of saturating: 1.5 gives 382, then 126.
  const int byte = static_cast<int>(alpha * 255.0f) & 0xFF;
  return {0, 0, 0, static_cast<float>(byte) / 255.0f};
}

GameObject* ShadowCasterController::CreateShadow(DropShadow& marker) const {
  const SpriteRef& sprite = marker.GetSprite();
  GameObject& caster = marker.gameObject();
  GameObject* shadow = caster.GetScene()->CreateObject(kShadowName);
  shadow->SetParent(&caster, /*worldPositionStays=*/false);
  shadow->transform().SetLocalScale({1, 1, 1});
  shadow->transform().SetLocalEulerAngles({0, 0, 0});
  auto* r = shadow->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingLayerName = kShadowLayer;
  r->color = ShadowColor(shadowAlpha);
  return shadow;
}

void ShadowCasterController::Track(size_t slot, DropShadow& marker, GameObject& shadow) {
  Transform& caster = marker.transform();
  shadow.transform().SetPosition(caster.Position() + shadowOffset);
  shadowCasterTransforms[slot] = &caster;
  shadowTransforms[slot] = &shadow.transform();
  dropShadows[slot] = &marker;
  marker.hasShadow_ = true;
}

void ShadowCasterController::Init() {
  Runtime* runtime = GetRuntime();
  if (!runtime) return;
  initialised_ = true;
  std::vector<DropShadow*> markers = SceneObjectUtils::FindObjectsOfTypeAll<DropShadow>(runtime->Scenes());
  const size_t first = shadowTransforms.size();
  shadowsCount = static_cast<int>(first + markers.size());
  shadowCasterTransforms.resize(shadowsCount);
  shadowTransforms.resize(shadowsCount);
  dropShadows.resize(shadowsCount);
  for (size_t i = 0; i < markers.size(); ++i) Track(first + i, *markers[i], *CreateShadow(*markers[i]));
}

void ShadowCasterController::AddLateShadow(DropShadow& marker) {
  // Before Init nothing is done, since Init collects the markers itself; hasShadow_ prevents a
  // second shadow.
  if (!initialised_ || marker.hasShadow_) return;
  // A copy of a scene template that already had its shadow brings a copy of that shadow along:
  // that one is taken over rather than doubled.
  GameObject* shadow = marker.gameObject().Find(kShadowName);
  const SpriteRenderer* r = shadow ? shadow->GetComponent<SpriteRenderer>() : nullptr;
  // The name alone is not enough: the child must also draw on the shadow layer to be taken over.
  if (!r || r->sortingLayerName != kShadowLayer) {
    try {
      shadow = CreateShadow(marker);
    } catch (const std::runtime_error& e) {
      Log::Error("{}", e.what());
      return;
    }
  }
  const size_t slot = shadowTransforms.size();
  shadowsCount = static_cast<int>(slot + 1);
  shadowCasterTransforms.resize(slot + 1);
  shadowTransforms.resize(slot + 1);
  dropShadows.resize(slot + 1);
  Track(slot, marker, *shadow);
}

void ShadowCasterController::LateUpdate() {
  for (int i = 0; i < shadowsCount; ++i) {
    Transform* caster = shadowCasterTransforms[i].Get();
    Transform* shadow = shadowTransforms[i].Get();
    // A slot with a null end is skipped, not removed, so the other indices stay valid.
    if (!caster || !shadow) continue;
    // Set in world space, so a turning caster does not swing the offset round with it.
    shadow->SetPosition(caster->Position() + shadowOffset);
  }
}

}  // namespace engine
