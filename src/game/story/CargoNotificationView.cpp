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
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
}

void CargoNotificationView::Show(int numberOfPassengers, bool isAdded) {
  if (engine::GameObject *added = passangersAddedGO.Get()) added->SetActive(isAdded);
  if (engine::GameObject *lost = passangersLostGO.Get()) lost->SetActive(!isAdded);
  const std::string color = ToHexRGBA(isAdded ? passangersAddedTextColor : passangersLostTextColor);
  if (engine::Text *label = numberOfPassengersText.Get())
    label->SetText(fmt::format("<color=#{0}>{1}{2}</color>", color, isAdded ? "+" : "-", numberOfPassengers));
  transform().SetLocalPosition({0, 0, 0});
  gameObject().SetActive(true);
}

}  // namespace game
