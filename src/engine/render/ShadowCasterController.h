#pragma once
// Gives every DropShadow of the loaded scenes a flat black copy of its sprite and keeps each copy
// under its caster, `shadowOffset` away in world units.
//
// Init (called once by the scene's owner when the level is in place, never by itself): finds every
// DropShadow in the loaded scenes, inactive ones included, in FindObjectsOfTypeAll order, and for
// each creates a child object "Shadow" of the caster with unit scale and zero rotation, holding a
// SpriteRenderer with the caster's sprite on the sorting layer "Shadow" (which must exist in
// assets/settings/SortingLayers.json, behind "Default"), coloured black with alpha
// (int(shadowAlpha × 255) & 0xFF) / 255: the product is truncated, not rounded, so 0.5 gives
// 127/255. A marker without a SpriteRenderer makes Init throw DropShadow's error; the shadows made
// before it stay. Calling Init again adds a second set.
//
// AddLateShadow (called by a DropShadow from its Awake, see DropShadow): after Init, a marker that
// has no shadow yet gets one the same way, appended to the arrays; copies of templates seated or
// spawned during the level are covered so. Before Init it does nothing (Init will find the
// marker). A marker without a SpriteRenderer logs DropShadow's error and gets no shadow.
//
// Every LateUpdate (after the casters' own movement and the animators) each shadow whose caster
// and shadow objects both still exist is placed at the caster's world position + shadowOffset. A
// destroyed caster takes its shadow with it (the shadow is its child) and its slot is skipped.
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/DropShadow.h"

namespace engine {

class GameObject;

class ShadowCasterController : public Component {
public:
  static constexpr const char* kShadowLayer = "Shadow";
  static constexpr const char* kShadowName = "Shadow";

  static void Describe(TypeBuilder<ShadowCasterController>& t) {
    t.Field("shadowOffset", &ShadowCasterController::shadowOffset)
        .Field("shadowAlpha", &ShadowCasterController::shadowAlpha, 0.0f, 1.0f);
  }

  Vec3 shadowOffset{0.1f, -0.1f, 0};  // world units
  float shadowAlpha = 0.5f;           // 0..1

  // Made by Init; the three arrays run in parallel, shadowsCount long.
  int shadowsCount = 0;
  std::vector<Ref<Transform>> shadowCasterTransforms;
  std::vector<Ref<Transform>> shadowTransforms;
  std::vector<Ref<DropShadow>> dropShadows;

  // See above. Needs the component to be in a loaded scene (it searches its runtime's scenes).
  void Init();
  // See above.
  void AddLateShadow(DropShadow& marker);
  bool Initialised() const { return initialised_; }
  // The shadow colour for an alpha setting: black, alpha truncated to 8 bits.
  static Color ShadowColor(float alpha);

  void LateUpdate() override;

private:
  // The "Shadow" child of the marker's object; throws DropShadow's error before making anything.
  GameObject* CreateShadow(DropShadow& marker) const;
  // Fills `slot` of the three arrays and places the shadow at once.
  void Track(size_t slot, DropShadow& marker, GameObject& shadow);

  bool initialised_ = false;
};

}  // namespace engine
