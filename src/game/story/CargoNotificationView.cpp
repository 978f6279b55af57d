/*
 * Shows a notice of passengers gained or lost. Show switches between two objects, writes the
 * signed number in the matching colour as rich text, and then resets the local position and
 * activates the view. Each of the three references is skipped when null.
 */
#include "game/story/CargoNotificationView.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
unsigned ToByte(float channel) {
  // Only NaN differs from itself, and it becomes 0. The clamp keeps the result within two hex
  // digits: 0.5 gives 127.5, rounded to 128, or 80 in hex.
  const float c = channel == channel ? engine::math::Clamp01(channel) : 0;
  return static_cast<unsigned>(std::lround(c * 255.0f));
}
}  // namespace

void CargoNotificationView::Describe(engine::TypeBuilder<CargoNotificationView> &t) {
  t.Field("passangersAddedTextColor", &CargoNotificationView::passangersAddedTextColor)
      .Field("passangersLostTextColor", &CargoNotificationView::passangersLostTextColor)
      .Field("numberOfPassengersText", &CargoNotificationView::numberOfPassengersText)
      .Field("passangersAddedGO", &CargoNotificationView::passangersAddedGO)
      .Field("passangersLostGO", &CargoNotificationView::passangersLostGO);
}

std::string CargoNotificationView::ToHexRGBA(engine::Color color) {
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", ToByte(color.r), ToByte(color.g), ToByte(color.b),
                     ToByte(color.a));
}

void CargoNotificationView::Show(int numberOfPassengers, bool isAdded) {
  if (engine::GameObject *added = passangersAddedGO.Get()) added->SetActive(isAdded);
  if (engine::GameObject *lost = passangersLostGO.Get()) lost->SetActive(!isAdded);
  if (engine::Text *label = numberOfPassengersText.Get()) {
    // Formatted into a fixed buffer: the label reuses its storage, so a notice costs no allocation.
    const engine::Color c = isAdded ? passangersAddedTextColor : passangersLostTextColor;
    char buffer[64];
    // The sign comes from isAdded alone, so the count should be passed as positive: 3 lost gives
    // -3, while -3 lost would show two minus signs.
    const auto end =
        fmt::format_to_n(buffer, sizeof buffer, "<color=#{:02X}{:02X}{:02X}{:02X}>{}{}</color>", ToByte(c.r),
                         ToByte(c.g), ToByte(c.b), ToByte(c.a), isAdded ? "+" : "-", numberOfPassengers);
    // format_to_n writes no terminating zero and reports the full length even when it cuts the
    // text, hence the bounded view.
    label->SetText(std::string_view(buffer, end.size < sizeof buffer ? end.size : sizeof buffer));
  }
  transform().SetLocalPosition({0, 0, 0});
  // Comes last, so a hidden view appears with its new text and position.
  gameObject().SetActive(true);
}

}  // namespace game
