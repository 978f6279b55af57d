#pragma once
// The score installer of the application container, run after the game settings (the score's
// settings come from them): DestroyedEnemyScoreData (single, interfaces and self) and
// HighscoreController (single); it declares SpaceObjectDestroyed on the application's signal bus
// and feeds every such signal to DestroyedEnemyScoreData::AddScore(scoreForDestruction).
#include "engine/di/Installer.h"

namespace game {

class HighscoreInstaller : public engine::Installer {
public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game
