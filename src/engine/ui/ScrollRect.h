#pragma once
// A scroll area: dragging moves `content` (a direct child of `viewport`, the object's own
// rectangle when not set) along the enabled axes. The content is kept covering the viewport
// (a content smaller than the viewport is held at its pivot's side):
//   Unrestricted   no limit
//   Elastic        the content may be pulled past an end, with growing resistance while dragged,
//                  and springs back over about `elasticity` seconds after release
//   Clamped        never past an end
// With `inertia` the content keeps moving after release, slowing by `decelerationRate` per second.
// Motion after release runs in LateUpdate on the unscaled clock (it moves while the game is
// paused). A vertical scrollbar, when set, follows the position and the visible share.
#include <array>
#include <string_view>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public IDragHandler {
public:
  static void Describe(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity, 0.0f, 10.0f)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate, 0.0f, 1.0f)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
  }

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  ScrollMovementType movementType = ScrollMovementType::Elastic;
  float elasticity = 0.1f;        // seconds
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second
  Ref<Scrollbar> verticalScrollbar;

  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool Dragging() const { return dragging_; }
  // How far the content must move to be back inside its limits (zero when it is).
  Vec2 OverstepOffset() const;

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

  // Resistance of the elastic band: the distance shown for `overStretch` past the end.
  static float RubberDelta(float overStretch, float viewSize);
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

private:
  RectTransform* Viewport() const;
  bool LocalPoint(Vec2 screen, Vec2& out) const;
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 p);
  void UpdateScrollbar();

  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 velocity_;
  Vec2 previousPosition_;
};

template <>
struct EnumNames<ScrollMovementType> {
  static constexpr std::array<std::string_view, 3> names{"Unrestricted", "Elastic", "Clamped"};
};

}  // namespace engine
