#pragma once
// One passenger notice of the HUD: a picture (passenger added or lost) beside a
// coloured "+n" or
// "-n" (n = people per passenger figure). Pooled by CargoNotifierView; Show()
// places it at the notifier's origin and switches it on, its template's
// animation moves and fades it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class CargoNotificationView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<CargoNotificationView> &t);

  // The "added" picture shows exactly when isAdded, the "lost" one otherwise;
  // the label reads
  // "<color=#RRGGBBAA>+n</color>" (or "-n") in the added or lost colour.
  void Show(int numberOfPassengers, bool isAdded);

  // Eight upper-case hexadecimal digits RRGGBBAA of the colour as 8-bit
  // channels (each channel clamped to 0..1 and rounded).
  static std::string ToHexRGBA(engine::Color color);

  // Editor-set.
  engine::Color passangersAddedTextColor = {0.45f, 0.9f, 0.55f, 1};
  engine::Color passangersLostTextColor = {1, 0.35f, 0.35f, 1};
  engine::Ref<engine::Text> numberOfPassengersText;
  engine::Ref<engine::GameObject> passangersAddedGO;
  engine::Ref<engine::GameObject> passangersLostGO;
};

}  // namespace game
