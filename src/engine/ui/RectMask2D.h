#pragma once
// Clips the drawing of everything below its object to its rectangle (the screen-aligned bounds
// when rotated), and hides the parts outside from pointers. Masks nest by intersecting. The
// object's own graphics are not clipped by it.
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {
};

}  // namespace engine
