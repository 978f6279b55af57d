#pragma once
// What every collectable power-up shares: it reacts to the first collider that enters or stays in
// its trigger area (the physics layers decide that only the ship can), once: later contacts, even
// in the very next physics step, are ignored. Collecting plays collectedAudio when one is set
// (none: silent) through the scene's audio source, then runs the kind's own Collect().
#include "engine/audio/AudioClipRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class AudioSource;
}  // namespace engine

namespace game {

class PowerUp : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<PowerUp>& t);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

  bool WasCollected() const { return wasCollected; }

  // Editor-set: the pick-up sound and the source that plays it (a source that outlives the
  // power-up's object, since most kinds deactivate themselves when collected).
  engine::AudioClipRef collectedAudio;
  engine::Ref<engine::AudioSource> audioSource;

protected:
  virtual void Collect() = 0;

private:
  void TryCollect();

  bool wasCollected = false;
};

}  // namespace game
