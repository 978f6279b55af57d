#pragma once
// How a renderer's pixels reach the screen. Materials are a fixed, named set (scenes name them):
//   "Default"   the sprite's texture modulated by the renderer's colour, alpha blended;
//   "HitFlash"  the sprite's silhouette: every pixel the renderer's colour (white by default) with
//               the sprite's own alpha, so a hit enemy flashes solid white (or tinted);
//   "Additive"  the texture modulated by the colour and added to what is below (glows, sparks).
// The flash is drawn from a second texture variant of the sprite rasterised once with its colour
// channels set to white and colour-modulated like any sprite: exact on every backend, one draw call
// per sprite, and only sprites that actually flash pay for the extra texture.
#include <span>
#include <string_view>

#include "engine/render/RenderBackend.h"

namespace engine {

struct Material {
  std::string_view name;
  BlendMode blend = BlendMode::Normal;
  bool silhouette = false;

  static const Material& Default();
  static const Material& HitFlash();
  static const Material& Additive();
  // nullptr for a name that is not a material.
  static const Material* Find(std::string_view name);
  static std::span<const Material> All();
};

}  // namespace engine
