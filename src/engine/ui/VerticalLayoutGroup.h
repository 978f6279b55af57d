#pragma once
// Stacks the object's active rect children from its top edge downwards, in child order: each child
// is tied to the top centre (anchors and pivot (0.5, 1)), keeps its own height and x offset, and sits
// `spacing` below the one before it, the first `paddingTop` below the edge. The object's own height
// becomes the height of the stack plus paddingTop (so a scroll area sees the content it holds),
// unless its anchors stretch it vertically.
//
// The stack is laid out when the component becomes active and again in LateUpdate whenever the
// number of active children changed (rows added from code appear in the same frame); nothing is
// recomputed or allocated on the frames in between.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"

namespace engine {

class VerticalLayoutGroup : public Component {
public:
  static void Describe(TypeBuilder<VerticalLayoutGroup>& t) {
    t.Field("spacing", &VerticalLayoutGroup::spacing, 0.0f, 10000.0f)
        .Field("paddingTop", &VerticalLayoutGroup::paddingTop, 0.0f, 10000.0f);
  }

  float spacing = 0;     // canvas units between two children
  float paddingTop = 0;  // canvas units above the first child

  void OnEnable() override;
  void LateUpdate() override;
  // Lays the children out now.
  void Layout();

private:
  size_t ActiveRectChildren() const;

  size_t laidOutCount_ = static_cast<size_t>(-1);
};

}  // namespace engine
