/*
 * Reads the pick-up point every frame and mirrors it on the canvas, label and ring. Start has to
 * run before the countdown begins, because the ring is measured against the time read there.
 */
#include "game/passengers/PickupableCargoView.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/passengers/PickupableCargo.h"

namespace game {

void PickupableCargoView::Describe(engine::TypeBuilder<PickupableCargoView>& t) {
  t.Field("canvasGo", &PickupableCargoView::canvasGo)
      .Field("pickupableCargo", &PickupableCargoView::pickupableCargo)
      .Field("timeLeftText", &PickupableCargoView::timeLeftText)
      .Field("filledImage", &PickupableCargoView::filledImage);
}

int PickupableCargoView::SecondsShown(float remaining) {
  // A remaining 2.00003 becomes 2.0 and shows 2, where a plain ceiling would show 3; 1.2 stays 1.2
  // and also shows 2.
  const double rounded = std::round(static_cast<double>(remaining) * 10000.0) / 10000.0;
  return static_cast<int>(std::ceil(rounded));
}

void PickupableCargoView::Start() {
  if (const PickupableCargo* point = pickupableCargo.Get()) defaultTime = point->PickupTime();
}

void PickupableCargoView::Update() {
  const PickupableCargo* point = pickupableCargo.Get();
  // A missing point counts as no contact, so the display is hidden.
  const bool picking = point && point->IsPickingUp();
  engine::GameObject* display = canvasGo.Get();
  if (display && display->ActiveSelf() != picking) display->SetActive(picking);
  if (!picking) return;
  const float remaining = point->PickupTime();
  if (engine::Text* label = timeLeftText.Get()) {
    const int seconds = SecondsShown(remaining);
    if (seconds != shownSeconds_) {
      shownSeconds_ = seconds;
      label->SetText(fmt::format("{0}", seconds));
    }
  }
  // With a starting time of 2 and 0.5 left, the ring is (2 - 0.5) / 2 = 0.75 full; the test avoids
  // dividing by zero.
  if (engine::Image* ring = filledImage.Get())
    ring->SetFillAmount(defaultTime > 0 ? (defaultTime - remaining) / defaultTime : 1.0f);
}

}  // namespace game
