/*
 * Turns each trigger entry into a count that the label, tint and log line share, with the sound
 * played alongside.
 */
#include "tools/demo/DemoTriggerReaction.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "tools/demo/DemoText.h"

namespace tools {

void DemoTriggerReaction::OnTriggerEnter2D(engine::Collider2D& other) {
  entries_++;
  if (engine::Text* t = label.Get()) t->SetText(DemoText::WithCount(enterText, entries_));
  // Odd counts pick colorB and even ones colorA: entry 1 gives colorB, entry 2 colorA.
  if (engine::SpriteRenderer* r = tint.Get()) r->color = entries_ % 2 ? colorB : colorA;
  if (engine::AudioSource* s = sound.Get(); s && s->IsActiveAndEnabled()) s->Play();
  engine::Log::Info("Demo: {} entered {} ({})", other.gameObject().Name(), gameObject().Name(), entries_);
}

}  // namespace tools
