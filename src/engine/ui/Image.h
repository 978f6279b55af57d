#pragma once
// A sprite (or, without one, a plain colour) stretched over the object's rectangle.
//
// type Filled (field "imageType" in scene files) shows only `fillAmount` (0..1) of it:
//   Horizontal   fillOrigin 0 = from the left edge, 1 = from the right
//   Vertical     fillOrigin 0 = from the bottom, 1 = from the top
//   Radial360    a sweep about the centre starting at fillOrigin 0 = bottom, 1 = right, 2 = top,
//                3 = left, turning clockwise (or counter-clockwise without fillClockwise). Angles
//                are measured as if the rectangle were square: 0.125 from the top ends exactly at
//                the top-right corner of any rectangle.
// preserveAspect draws the sprite at its own aspect ratio inside the rectangle, placed by the pivot.
// A sprite name that cannot be loaded draws nothing (the sprite cache reports it once). The sprite
// is rasterised at the size it covers in output pixels (SpriteCache::SizeFor).
#include <array>
#include <string_view>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/render/SpriteRef.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SpriteCache;

enum class ImageType { Simple, Filled };
enum class ImageFillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
  static void Describe(TypeBuilder<Image>& t);

  struct Vertex {
    Vec2 position;  // in the rectangle's local space
    Vec2 uv;        // 0..1 across the drawn rectangle, v up
  };

  SpriteRef sprite;
  ImageType type = ImageType::Simple;
  ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;
  bool preserveAspect = false;

  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float v) { fillAmount = math::Clamp01(v); }

  // Sizes the rectangle to the sprite's natural size (canvas units = SVG units at 100 per world
  // unit). False when there is no sprite or it cannot be loaded.
  bool SetNativeSize(SpriteCache& sprites);
  bool SetNativeSize();  // through the runtime's render system

  // The rectangle actually covered by the sprite: the object's rectangle, narrowed by
  // preserveAspect when the sprite's aspect ratio is known.
  engine::Rect DrawRect(Vec2 spriteSize) const;

  // Triangles (three vertices each) of the visible part of `rect`. Simple covers all of it.
  static void BuildGeometry(const engine::Rect& rect, ImageType type, ImageFillMethod method, int origin,
                            bool clockwise, float amount, std::vector<Vertex>& out);

  void Draw(UiDrawContext& ctx) override;

private:
  std::vector<Vertex> geometry_;  // reused every frame
  SpriteCache::SizeHistory sizeHistory_;
};

template <>
struct EnumNames<ImageType> {
  static constexpr std::array<std::string_view, 2> names{"Simple", "Filled"};
};
template <>
struct EnumNames<ImageFillMethod> {
  static constexpr std::array<std::string_view, 3> names{"Horizontal", "Vertical", "Radial360"};
};

}  // namespace engine
