#include "game/enemies/WaveEnabler.h"

#include "engine/core/Runtime.h"

namespace game {

void WaveEnabler::Start() {
  for (WaveEnable& wave : wavesToEnable)
    if (engine::GameObject* o = wave.waveObject.Get()) o->SetActive(false);
}

void WaveEnabler::Update() {
  if (isPaused) return;
  currentTime += GetRuntime()->GetTime().DeltaTime();
  // Backwards, so that erasing the fired entry leaves the ones still to visit in place.
  for (size_t i = wavesToEnable.size(); i-- > 0;) {
    if (currentTime < static_cast<float>(wavesToEnable[i].delay)) continue;
    engine::GameObject* o = wavesToEnable[i].waveObject.Get();
    wavesToEnable.erase(wavesToEnable.begin() + static_cast<std::ptrdiff_t>(i));
    if (o) o->SetActive(true);
  }
}

}  // namespace game
