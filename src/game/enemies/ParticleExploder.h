#pragma once
// Fills an explosion effect with its particles: at start it makes kParticleCount copies of
// `particleTemplate` as children of its own object. It runs once per object; a pooled explosion
// keeps its particles from then on.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ParticleExploder : public engine::Component {
public:
  static constexpr int kParticleCount = 15;

  engine::Ref<engine::GameObject> particleTemplate;

  static void Describe(engine::TypeBuilder<ParticleExploder>& t) {
    t.Field("particleTemplate", &ParticleExploder::particleTemplate);
  }

  void Start() override;
};

}  // namespace game
