#pragma once
// The root of the long-lived sound object: its music and effects controllers (and the music's
// spectrum when one is placed). Bound application-wide as an instance; the object is made once
// with the application's own objects and lives for the whole run.
//
// Ordering trap: the object becomes active when it is placed, before the application container
// can inject it, so the controllers are initialised by whichever comes last, OnEnable or Inject:
// music Init() first, then effects Init(), exactly once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class KeyValueStore;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class MusicController;
class SFXController;
struct EngineServices;

class SoundController : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<SoundController>& t);

  engine::Ref<MusicController> musicController;
  engine::Ref<SFXController> sfxController;

  MusicController* GetMusicController() const { return musicController.Get(); }
  SFXController* GetSFXController() const { return sfxController.Get(); }

  void Inject(engine::Injector& in) override;
  // The same wiring without a container (tests).
  void Configure(engine::KeyValueStore& store, const EngineServices* services = nullptr);
  void OnEnable() override;

private:
  void InitControllers();

  bool configured_ = false;
  bool initialized_ = false;
};

}  // namespace game
