#pragma once
// Lines the object's active rect children up in a row centred on the object, in child order: each
// child is tied to the centre (anchors and pivot (0.5, 0.5)), keeps its own width and y offset, and
// sits `spacing` to the right of the one before it. A row of points or icons whose number changes
// at run time stays centred.
//
// The row is laid out when the component becomes active and again in LateUpdate whenever the
// number of active children changed; nothing is recomputed or allocated on the frames in between.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"

namespace engine {

class HorizontalLayoutGroup : public Component {
public:
  static void Describe(TypeBuilder<HorizontalLayoutGroup>& t) {
    t.Field("spacing", &HorizontalLayoutGroup::spacing, 0.0f, 10000.0f);
  }

  float spacing = 0;  // canvas units between two children

  void OnEnable() override;
  void LateUpdate() override;
  // Lays the children out now.
  void Layout();

private:
  size_t ActiveRectChildren() const;

  size_t laidOutCount_ = static_cast<size_t>(-1);
};

}  // namespace engine
