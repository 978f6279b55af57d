#pragma once
// The pause menu's two volume sliders, effects and music. When it starts it shows the current
// volumes (RefreshValues) and from then on every move of a slider is stored and heard at once, also
// while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class SoundController;

class SoundOptions : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<SoundOptions>& t);

  engine::Ref<engine::Slider> sfxSlider;
  engine::Ref<engine::Slider> musicSlider;

  void Inject(engine::Injector& in) override;
  void SetSoundController(SoundController* sound) { soundController_ = sound; }
  void Start() override;
  void OnDestroy() override;

  // Shows the current volumes; the sliders hand the same values back, which changes nothing.
  void RefreshValues();

private:
  SoundController* soundController_ = nullptr;
  engine::Subscription sfxChanged_, musicChanged_;
};

}  // namespace game
