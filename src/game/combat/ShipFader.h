#pragma once
// Pulses the ship's pictures between full opacity and minimumAlpha while
// animating (used while the background is dimmed). The alpha moves by
// `duration` alpha units per second; the direction flips below minimumAlpha and
// above 1. Stopping puts every sprite back to alpha 1; a new start resumes in
// the direction the pulse last had.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ShipFader : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ShipFader>& t);
  void Update() override;

  void StartAnimating() { isAnimating = true; }
  void StopAnimating();

  bool IsAnimating() const { return isAnimating; }
  float CurrentAlpha() const { return currentAlpha; }

  // Editor-set.
  std::vector<engine::Ref<engine::SpriteRenderer>> spritesToFade;
  float minimumAlpha = 0.3f;
  float duration = 1.5f;  // the pulse speed, alpha units per second

 private:
  void ApplyAlpha(float alpha);

  bool isAnimating = false;
  float currentAlpha = 1.0f;
  float alphaModifier = -1.0f;
};

}  // namespace game
