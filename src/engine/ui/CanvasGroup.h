#pragma once
// Settings that apply to a whole interface subtree: `alpha` multiplies the drawn alpha of every
// graphic below (groups nest by multiplying), `interactable` false makes every Selectable below
// non-interactable, `blocksRaycasts` false makes every graphic below invisible to pointers (they
// then fall through to whatever lies under them, the world included).
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
  static void Describe(TypeBuilder<CanvasGroup>& t);

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  float Alpha() const { return alpha; }
  void SetAlpha(float a) { alpha = a; }

  // Product of the alphas of the enabled groups on `object` and above.
  static float AlphaAt(const GameObject& object);
  // False when an enabled group on or above `object` says so.
  static bool InteractableAt(const GameObject& object);
  static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace engine
