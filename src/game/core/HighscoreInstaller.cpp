#include "game/core/HighscoreInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/core/DestroyedEnemyScoreData.h"
#include "game/core/HighscoreController.h"
#include "game/core/SpaceObjectDestroyed.h"

namespace game {

void HighscoreInstaller::InstallBindings(engine::DiContainer& container) {
  container.BindInterfacesAndSelfTo<DestroyedEnemyScoreData>().AsSingle();
  container.Bind<HighscoreController>().AsSingle();

  engine::SignalBus& bus = container.Resolve<engine::SignalBus>();
  bus.DeclareSignal<SpaceObjectDestroyed>();
  // The application container owns the bus, so it outlives every handler call; the score record is
  // looked up once, on the first destruction.
  bus.BindSignal<SpaceObjectDestroyed>().ToMethod(
      [&container,
       score = static_cast<DestroyedEnemyScoreData*>(nullptr)](const SpaceObjectDestroyed& s) mutable {
        if (score == nullptr) score = &container.Resolve<DestroyedEnemyScoreData>();
        score->AddScore(s.scoreForDestruction);
      });
}

}  // namespace game
