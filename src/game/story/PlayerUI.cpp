/*
 * Keeps the in-level display in step with the game by two routes. Hit points and coins are redrawn
 * when the injected controllers raise events, while the shield is polled every frame in Update.
 * UpdateGoldCount remembers the last total, so it can pass the difference to the coin visualizer.
 */
#include "game/story/PlayerUI.h"

#include <fmt/format.h>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/tasks/FrameAsync.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/Player.h"
#include "game/combat/ShieldController.h"
#include "game/economy/LevelCoinsRetriever.h"
#include "game/economy/magneticcoin/MagneticCoinsController.h"
#include "game/passengers/CargoController.h"
#include "game/story/CoinFlowVisualizer.h"

namespace game {

void PlayerUI::Describe(engine::TypeBuilder<PlayerUI>& t) {
  t.Field("healthParts", &PlayerUI::healthParts)
      .Field("shieldImage", &PlayerUI::shieldImage)
      .Field("maxFillAmount", &PlayerUI::maxFillAmount)
      .Field("goldText", &PlayerUI::goldText)
      .Field("coinFlowVisualizer", &PlayerUI::coinFlowVisualizer);
}

void PlayerUI::Inject(engine::Injector& in) {
  in.Get(player);
  in.Get(shieldController);
  in.Get(shieldSettings);
  in.Get(cargoController);
  in.Get(magneticCoinsController);
  in.Get(coinsRetriever);
}

void PlayerUI::Start() {
  StartRoutine(ShowStartingHealthAsync());
  cargoRemoved_ = cargoController->OnCargoRemoved.Subscribe([this] { UpdateGoldCount(); });
  cargoAdded_ = cargoController->OnCargoAdded.Subscribe([this](Cargo*) { UpdateGoldCount(); });
  overCapacity_ = cargoController->OnOverCapacityCargoAdded.Subscribe([this] { UpdateGoldCount(); });
  coinCollected_ = magneticCoinsController->OnCoinCollected.Subscribe([this] { UpdateGoldCount(); });
  damaged_ = player->OnDamaged.Subscribe([this] { UpdateHealthbar(); });
  // Sets the baseline total, so later events are shown as differences from it.
  UpdateGoldCount();
}

engine::Task PlayerUI::ShowStartingHealthAsync() {
  for (int i = 0; i < kFramesBeforeFirstHealth; ++i) co_await engine::FrameAsync::WaitForNextFrame();
  engine::Log::Debug("PLAYER HEALTH {0}", player->GetHealth());
  UpdateHealthbar();
  // The total may have changed during the waited frames; if so, this call queues the difference as
  // a floating text.
  UpdateGoldCount();
  if (engine::Image* image = shieldImage.Get()) image->SetFillAmount(0);
}

void PlayerUI::Update() {
  engine::Image* image = shieldImage.Get();
  if (image == nullptr) return;
  // Read anew each frame, and checked before it is used as a divisor.
  const int duration = shieldSettings->Duration();
  image->SetFillAmount(duration > 0 ? maxFillAmount * (shieldController->RemainingDuration() / duration) : 0);
}

void PlayerUI::UpdateHealthbar() {
  engine::Log::Warning("Updating healthbar");
  const int hp = player->GetHealth();
  // The comparison is made in signed int, so a negative hp hides every icon instead of wrapping to
  // a huge unsigned number. With hp 2 and three icons, icons 0 and 1 show and icon 2 is hidden.
  for (size_t i = 0; i < healthParts.size(); ++i)
    if (engine::GameObject* icon = healthParts[i].Get()) icon->SetActive(static_cast<int>(i) < hp);
}

void PlayerUI::UpdateGoldCount() {
  const int coins = coinsRetriever->GetCurrentCoins();
  // Going from 100 to 130 coins sends +30. An event that leaves the total unchanged sends 0, which
  // the visualizer drops.
  if (lastAmountOfCoins != -1)
    if (CoinFlowVisualizer* visualizer = coinFlowVisualizer.Get())
      visualizer->AddCoinVisualization(coins - lastAmountOfCoins);
  lastAmountOfCoins = coins;
  if (engine::Text* label = goldText.Get()) {
    char buffer[16];
    const auto end = fmt::format_to_n(buffer, sizeof buffer, "{0}", coins);
    label->SetText(std::string_view(buffer, end.size < sizeof buffer ? end.size : sizeof buffer));
  }
}

}  // namespace game
