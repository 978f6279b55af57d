#pragma once
// A demo part on a trigger collider: each time another collider enters it, it shows that on
// screen. `label` (if set) gets `enterText` with "{0}" replaced by the number of entries so far
// (colour markup allowed), `tint` (if set) switches between `colorA` and `colorB`, `sound` (if set)
// plays, and "Demo: OBJECT entered SENSOR (N)" is logged at info level.
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace tools {

class DemoTriggerReaction : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<DemoTriggerReaction>& t) {
    t.Field("label", &DemoTriggerReaction::label)
        .Field("enterText", &DemoTriggerReaction::enterText)
        .Field("tint", &DemoTriggerReaction::tint)
        .Field("colorA", &DemoTriggerReaction::colorA)
        .Field("colorB", &DemoTriggerReaction::colorB)
        .Field("sound", &DemoTriggerReaction::sound);
  }

  engine::Ref<engine::Text> label;
  std::string enterText = "Hits: {0}";
  engine::Ref<engine::SpriteRenderer> tint;
  engine::Color colorA = engine::Color::White();
  engine::Color colorB = engine::Color::Red();
  engine::Ref<engine::AudioSource> sound;

  int Entries() const { return entries_; }

  void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
  int entries_ = 0;
};

}  // namespace tools
