#include "engine/core/LayerMaskExtension.h"

#include <cstdint>

namespace engine {

bool LayerMaskExtension::Contains(int mask, int layer) {
  // All bit work is unsigned: a signed 1 << 31 or a negative shift count would be undefined.
  const uint32_t bits = static_cast<uint32_t>(mask);
  const uint32_t bit = 1u << (static_cast<uint32_t>(layer) & 31u);
  return (bits | bit) == bits;
}

}  // namespace engine
