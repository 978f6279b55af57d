#pragma once
// Layer masks are plain ints with one bit per physics layer (32 layers). The layer index is taken
// modulo 32 the way a 32-bit shift count wraps, so -1 means layer 31 and 32 means layer 0.
namespace engine {

struct LayerMaskExtension {
  // True when setting the layer's bit leaves the mask unchanged, i.e. the bit is already set.
  static bool Contains(int mask, int layer);
};

}  // namespace engine
