#pragma once
// A bench part: the load of the side-by-side drawing measurement. When it starts it makes
// `sprites` copies of `spriteTemplate` under its own object and `labels` copies of
// `labelTemplate` beside that template (under the same canvas), each named and placed from a
// seeded sequence, and from then on every Update moves them all: sprites bounce inside ±`area`
// world units around this object and turn at 120°/s each from its own phase (the motion of the
// bare SDL floor program), labels bounce inside ±`labelArea` canvas units. Templates are left
// as they are (keep them inactive so they are not drawn themselves); copies are activated.
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tools {

class BenchSpriteField : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<BenchSpriteField>& t) {
    t.Field("spriteTemplate", &BenchSpriteField::spriteTemplate)
        .Field("labelTemplate", &BenchSpriteField::labelTemplate)
        .Field("sprites", &BenchSpriteField::sprites, 0, 100000)
        .Field("labels", &BenchSpriteField::labels, 0, 10000)
        .Field("area", &BenchSpriteField::area)
        .Field("labelArea", &BenchSpriteField::labelArea)
        .Field("seed", &BenchSpriteField::seed);
  }

  engine::Ref<engine::GameObject> spriteTemplate;
  engine::Ref<engine::GameObject> labelTemplate;
  int sprites = 500;
  int labels = 40;
  engine::Vec2 area{2.54f, 4.64f};      // world units, half extents
  engine::Vec2 labelArea{400, 880};     // canvas units, half extents
  int seed = 1;

  size_t SpriteCount() const { return sprites_.size(); }
  size_t LabelCount() const { return labels_.size(); }

  void Start() override;
  void Update() override;

private:
  struct Mover {
    engine::Ref<engine::Transform> transform;
    engine::Vec2 position;
    engine::Vec2 velocity;  // per second
    float angle = 0;
  };
  std::vector<Mover> sprites_;
  std::vector<Mover> labels_;
};

}  // namespace tools
