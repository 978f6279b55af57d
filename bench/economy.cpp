// The economy under load: the "BenchEconomy" scene (the game scene's ship, passenger rows, coins,
// loose figures and HUD, with no waves) loaded through the program's own path: the application
// container from the game settings, the scene container from its installers, physics with the
// game's layers, animators, the interface and the null renderer drawing every sprite and label.
//
// The bench keeps the load the same frame after frame: 100 coins in flight under the magnet (each
// one collected is replaced by a new one scattered around the ship), 9 passengers seated, 30
// loose figures drifting, the HUD texts counting. Reports nanoseconds per full frame and heap
// allocations per frame once every pool is warm.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "HeadlessGame.h"
#include "app/ContainerTicker.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "game/combat/Player.h"
#include "game/core/GameBoot.h"
#include "game/economy/magneticcoin/MagneticCoinsController.h"
#include "game/passengers/Cargo.h"
#include "game/passengers/CargoController.h"
#include "game/passengers/CargoRow.h"
#include "game/passengers/LooseCargoSpawner.h"
#include "tools/AllComponents.h"

namespace {

// The load, through the game's own paths: passengers killed at the front of full rows come loose
// as figures and the rows are filled again by pick-ups; coins are scattered around the ship, a ring
// of them inside the magnet's reach, and topped up to 100 every frame.
class EconomyLoad {
public:
  static constexpr int kCoins = 100, kPassengers = 9, kFigures = 30;

  explicit EconomyLoad(engine::Scene& scene) {
    engine::GameObject* ship = scene.Find("Ship");
    engine::GameObject* cargo = scene.Find("Ship/Cargo");
    engine::GameObject* coinsObject = scene.Find("MagneticCoinsController");
    engine::GameObject* looseObject = scene.Find("LooseCargoSpawner");
    if (!ship || !cargo || !coinsObject || !looseObject)
      throw std::runtime_error("BenchEconomy lacks the ship, its rows, the coin controller or the figure spawner");
    ship_ = ship;
    player_ = ship->GetComponent<game::Player>();
    cargo_ = cargo->GetComponent<game::CargoController>();
    coins_ = coinsObject->GetComponent<Brenvik::MagneticCoin::MagneticCoinsController>();
    loose_ = looseObject->GetComponent<game::LooseCargoSpawner>();
    if (!player_ || !cargo_ || !coins_ || !loose_)
      throw std::runtime_error("BenchEconomy's objects lack their components");
  }

  // Each passenger removal costs the ship a point a frame later: it is given enough for the run.
  void KeepShipAlive() { player_->hp = 1 << 30; }

  // One frame's worth of warm-up work: while figures are missing, the front passenger of a full
  // row is killed (the two behind it come loose); seats left empty are filled by pick-ups.
  void FillRowsAndFigures() {
    if (cargo_->CargosLive() < kPassengers) {
      cargo_->TryAddCargo();
      return;
    }
    if (Figures() >= kFigures) return;
    for (const auto& row : cargo_->rows)
      if (game::CargoRow* r = row.Get(); r && r->IsFull()) {
        if (game::Cargo* front = r->GetFirstCargo()) front->DamageCargo();
        return;
      }
  }

  void TopUpCoins() {
    const engine::Vec3 p = ship_->transform().Position();
    for (int missing = kCoins - Coins(); missing > 0; --missing, ++spawned_) {
      const float a = static_cast<float>(spawned_ % 97) * 0.0648f * 6.2832f;
      const float radius = 0.8f + 0.9f * static_cast<float>(spawned_ % 7) / 6.0f;
      coins_->SpawnCoins(1, {p.x + radius * std::cos(a), p.y + radius * std::sin(a)}, ship_);
    }
  }

  int Coins() const { return static_cast<int>(coins_->ActiveCoins().size()); }
  int Passengers() const { return cargo_->CargosLive(); }
  int Figures() const { return static_cast<int>(loose_->ActiveLooseCargos().size()); }
  int Collected() const { return coins_->CoinsCollected(); }

private:
  engine::GameObject* ship_ = nullptr;
  game::Player* player_ = nullptr;
  game::CargoController* cargo_ = nullptr;
  Brenvik::MagneticCoin::MagneticCoinsController* coins_ = nullptr;
  game::LooseCargoSpawner* loose_ = nullptr;
  long long spawned_ = 0;
};

// Interface texts switched on in the scene: the HUD's labels and the floating coin and passenger notices.
int ActiveTexts(engine::Scene& scene) {
  std::vector<engine::Text*> texts;
  int n = 0;
  for (const auto& root : scene.Roots()) {
    texts.clear();
    root->GetComponentsInChildren(texts, false);
    for (engine::Text* t : texts) n += t->IsActiveAndEnabled() && !t->text.empty();
  }
  return n;
}

void BM_EconomyFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  bench::HeadlessGame game("BenchEconomy");
  EconomyLoad load(game.Scene());
  game.Step();  // the ship starts with its own hit points; then it gets the bench's
  load.KeepShipAlive();
  // Warm-up, ten seconds of play once the load stands: every pool and buffer grows to what it needs.
  for (int i = 0; i < 6000 && (load.Figures() < EconomyLoad::kFigures || load.Passengers() < EconomyLoad::kPassengers);
       ++i) {
    load.FillRowsAndFigures();
    load.TopUpCoins();
    game.Step();
  }
  for (int i = 0; i < 600; ++i) {
    load.TopUpCoins();
    game.Step();
  }
  const int collectedBefore = load.Collected();
  const long long before = bench::Allocations();
  long long frames = 0;
  double coins = 0, texts = 0;
  for (auto _ : state) {
    load.TopUpCoins();
    coins += load.Coins();
    game.Step();
    frames++;
  }
  const long long allocations = bench::Allocations() - before;
  texts = ActiveTexts(game.Scene());
  const double n = static_cast<double>(frames);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["coins"] = coins / n;
  state.counters["collected_per_frame"] = static_cast<double>(load.Collected() - collectedBefore) / n;
  state.counters["passengers"] = load.Passengers();
  state.counters["figures"] = load.Figures();
  state.counters["hud_texts"] = texts;
  state.SetItemsProcessed(frames);
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_EconomyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
