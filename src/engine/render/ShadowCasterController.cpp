#include "engine/render/ShadowCasterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectUtils.h"

namespace engine {

Color ShadowCasterController::ShadowColor(float alpha) {
  const int byte = static_cast<int>(alpha * 255.0f) & 0xFF;
  return {0, 0, 0, static_cast<float>(byte) / 255.0f};
}

void ShadowCasterController::Init() {
  Runtime* runtime = GetRuntime();
  if (!runtime) return;
  std::vector<DropShadow*> markers = SceneObjectUtils::FindObjectsOfTypeAll<DropShadow>(runtime->Scenes());
  const size_t first = shadowTransforms.size();
  shadowsCount = static_cast<int>(first + markers.size());
  shadowCasterTransforms.resize(shadowsCount);
  shadowTransforms.resize(shadowsCount);
  dropShadows.resize(shadowsCount);
  const Color color = ShadowColor(shadowAlpha);
  for (size_t i = 0; i < markers.size(); ++i) {
    DropShadow* marker = markers[i];
    const SpriteRef& sprite = marker->GetSprite();
    GameObject& caster = marker->gameObject();
    GameObject* shadow = caster.GetScene()->CreateObject(kShadowName);
    shadow->SetParent(&caster, /*worldPositionStays=*/false);
    shadow->transform().SetLocalScale({1, 1, 1});
    shadow->transform().SetLocalEulerAngles({0, 0, 0});
    shadow->transform().SetPosition(caster.transform().Position() + shadowOffset);
    auto* r = shadow->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingLayerName = kShadowLayer;
    r->color = color;
    shadowCasterTransforms[first + i] = &caster.transform();
    shadowTransforms[first + i] = &shadow->transform();
    dropShadows[first + i] = marker;
  }
}

void ShadowCasterController::LateUpdate() {
  for (int i = 0; i < shadowsCount; ++i) {
    Transform* caster = shadowCasterTransforms[i].Get();
    Transform* shadow = shadowTransforms[i].Get();
    if (!caster || !shadow) continue;
    shadow->SetPosition(caster->Position() + shadowOffset);
  }
}

}  // namespace engine
