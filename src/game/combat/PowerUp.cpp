/*
 * Both trigger callbacks funnel into one latch, so the sound and the derived class's Collect() run
 * at most once per instance.
 */
#include "game/combat/PowerUp.h"

#include "engine/assets/Reflection.h"
#include "engine/audio/AudioSource.h"

namespace game {

void PowerUp::Describe(engine::TypeBuilder<PowerUp>& t) {
  t.Field("collectedAudio", &PowerUp::collectedAudio).Field("audioSource", &PowerUp::audioSource);
}

void PowerUp::OnTriggerEnter2D(engine::Collider2D&) { TryCollect(); }
void PowerUp::OnTriggerStay2D(engine::Collider2D&) { TryCollect(); }

void PowerUp::TryCollect() {
  if (wasCollected) return;
  // Set before Collect() runs, so a contact reported from inside it returns early.
  wasCollected = true;
  if (collectedAudio) {
    if (engine::AudioSource* source = audioSource.Get()) {
      source->SetClip(collectedAudio.Get());
      source->Play();
    }
  }
  Collect();
}

}  // namespace game
