#pragma once
// The progress display of a pick-up point: shown exactly while something is in contact with the
// point, with the time still needed raised to the next whole second ("2" for 1.8 s) and a ring
// filled by the share of the point's starting time already spent. A point whose starting time is 0
// or less shows its ring full.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class PickupableCargo;

class PickupableCargoView : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PickupableCargoView>& t);
  void Start() override;
  void Update() override;

  // The label's number for `remaining` seconds: the ceiling, taken after rounding to 4 decimals so
  // that a countdown summed from frame times ending a hair above a whole second shows that second.
  static int SecondsShown(float remaining);

  // Editor-set.
  engine::Ref<engine::GameObject> canvasGo;
  engine::Ref<PickupableCargo> pickupableCargo;
  engine::Ref<engine::Text> timeLeftText;
  engine::Ref<engine::Image> filledImage;

 private:
  float defaultTime = 0;
  int shownSeconds_ = -1;  // what the label says now; it is rewritten only when this changes
};

}  // namespace game
