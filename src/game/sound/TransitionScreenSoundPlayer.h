#pragma once
// The transition screen's slide sounds: slideInAudio as the screen covers the display, slideOutAudio
// as it uncovers it. Subscribes when it starts, to the controller on its own object (or the running
// transition screen), and lets go when destroyed.
#include "engine/audio/AudioClipRef.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class SoundController;

class TransitionScreenSoundPlayer : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<TransitionScreenSoundPlayer>& t);

  engine::AudioClipRef slideInAudio;
  engine::AudioClipRef slideOutAudio;

  void Inject(engine::Injector& in) override;
  // The sound controller without a container (the screen is placed before the container exists).
  void SetSoundController(SoundController* sound) { soundController_ = sound; }
  void Start() override;
  void OnDestroy() override;

private:
  void Play(const engine::AudioClipRef& clip);

  SoundController* soundController_ = nullptr;
  engine::Subscription slideIn_;
  engine::Subscription slideOut_;
};

}  // namespace game
