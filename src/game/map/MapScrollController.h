#pragma once
// Drags the map (this object) up and down, with inertia after a flick.
//
// Each frame, in this order: a press of the primary pointer (also over the interface) starts a
// drag from the pointer's and the map's current places and clears the velocity samples; a release
// ends it and sets the average velocity to the mean of the samples (if any); while dragging the map
// follows the pointer's vertical movement and the frame's velocity (world units per second) is
// sampled, the newest 10 kept; then, while |average velocity| > 0.1, the map coasts by it. Each
// physics step the average shrinks by the factor 1 − inertiaDrag.
//
// Moves are never clamped: a target below minY or above maxY (0) is refused, the map stays where it
// is and the average velocity drops to 0 (no bounce).
//
// Lifecycle: a component of the map scene's root; allocates nothing per frame.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Input;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class MapScrollController : public engine::Component {
public:
  static constexpr float kMaxY = 0;
  static constexpr size_t kMaxSamples = 10;
  static constexpr float kCoastingThreshold = 0.1f;  // world units per second

  static void Describe(engine::TypeBuilder<MapScrollController>& t);

  float minY = -10;           // the lowest map position (negative)
  float inertiaDrag = 0.01f;  // 0..1, per physics step

  float MaxY() const { return kMaxY; }
  float VelocityMultiplier() const { return 1 - inertiaDrag; }
  float AverageVelocity() const { return averageVelocity; }
  bool IsDragging() const { return isDragging; }

  void Inject(engine::Injector& in) override;
  void Update() override;
  void FixedUpdate() override;

  // Moves the map to `target`, or refuses (and stops coasting) when its y is outside [minY, 0].
  void MoveMapTo(engine::Vec3 target);
  // y = min(minY × percent, 0), for scene events.
  void ScrollToPercent(float percent);

private:
  engine::Vec2 PointerWorld() const;
  void AddSample(float velocity);

  engine::Input* input_ = nullptr;
  bool isDragging = false;
  engine::Vec2 initialMousePosition;
  engine::Vec2 lastMousePosition;
  engine::Vec3 initialMapPosition;
  std::array<float, kMaxSamples> velocities{};  // ring of the newest samples
  size_t sampleCount_ = 0;
  size_t nextSample_ = 0;
  float averageVelocity = 0;
};

}  // namespace game
