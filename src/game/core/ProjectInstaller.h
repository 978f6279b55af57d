#pragma once
// The application container's first installer: the long-lived services of the whole run, bound in
// this order (each later subsystem adds its services at its place):
//    1. the warning "PROJECT INSTALL"
//    2. AuthenticationController          3. AnalyticsController        4. SoundController
//    5. LevelController (single, interfaces and self, eager)
//    6. DeathCounter                      7. SceneController (single, eager)
//    8. the three prompt views
//    9. LevelDataController (single, interfaces and self, eager)
//   10. CoinWallet  11. UpgradeController  12. RainbowDataController  13. CargoDataController
//   14. RainbowController  15. ComicsDataController  16. MenuMelodyPlayer
//   17. RemoteConfigController, LeaderboardsController, StarLeaderboardController
//   18. the signal bus with CargoRemovedSignal, RainbowCollectedSignal, LevelFinishedSignal,
//       LevelWonSignal, BossActivatedSignal, declared in that order
//   19. the target frame rate of 60
// Needs engine::Time bound before it runs (the program binds the engine's services first).
//
// The prompt views are objects placed with the installer (GameBoot makes them from the "AppRoot"
// prefab into the persistent scene, so they live for the whole run); a prompt left null is not
// bound. Step 2 binds the embedded cloud backend's start-up unless a start-up is bound already.
#include "engine/di/Installer.h"

namespace game {

class SoundController;
class StarInfoPromptView;
class YesNoPromptView;

class ProjectInstaller : public engine::Installer {
public:
  static constexpr int kTargetFrameRate = 60;

  YesNoPromptView* yesNoPromptView = nullptr;
  StarInfoPromptView* starInfoPromptView = nullptr;
  SoundController* soundController = nullptr;  // null: a silent run (tests, benchmarks)

  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game
