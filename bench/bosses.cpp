// Each boss at its busiest, through the program's own paths: the game scene's stand-in
// "BenchEconomy" (ship, passenger rows, coins, HUD, the boss health bar) with the boss prefab
// copied in as a boss level places it, the application container from the game settings, physics
// with the game's layers, animators, the interface and the null renderer drawing every sprite.
//
// The ship sits under the boss firing its guns; ship and boss get hit points enough never to fall,
// so the cycle runs on. After two whole cycles (every pool and buffer warm), only the frames of the
// busiest phase are timed: the satellite with all three gun groups firing, the eye with three or
// more beams burning, the drill with its debris field or its saw in flight. Reports microseconds
// per timed frame and heap allocations per frame over every frame after those.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "HeadlessGame.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectUtils.h"
#include "game/bosses/Boss.h"
#include "game/bosses/BossPart.h"
#include "game/bosses/DebrisEnemy.h"
#include "game/combat/Gun.h"
#include "game/combat/Laser.h"
#include "game/combat/Saw.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A copy of the prefab placed at the scene's origin, injected by the scene's container (the
// program's instantiate hook); the templates live in `prefabs`.
engine::GameObject* Place(engine::AssetDatabase& prefabs, engine::Scene& scene, const std::string& prefab) {
  std::string error;
  engine::GameObject* tmpl = prefabs.Prefab(prefab, error);
  if (!tmpl) throw std::runtime_error("prefab " + prefab + ": " + error);
  return engine::Instantiate(*tmpl, nullptr, &scene);
}

struct BossCase {
  const char* prefab;
  float cycle;  // s of one whole attack cycle, the warm-up
};
const BossCase kBosses[] = {{"Bosses/Satellite", 3 + 22.1f}, {"Bosses/Eye", 22.5f}, {"Bosses/Drill", 29.5f}};

// What the busiest phase looks like, counted over the boss's tree.
struct Busy {
  explicit Busy(engine::GameObject& boss) {
    boss.GetComponentsInChildren(guns, true);
    boss.GetComponentsInChildren(beams, true);
    boss.GetComponentsInChildren(debris, true);
    boss.GetComponentsInChildren(saws, true);
  }
  bool operator()() const {
    int firing = 0, burning = 0, flying = 0;
    for (game::Gun* g : guns) firing += g->IsSpawnBullets();
    for (game::Laser* l : beams) burning += l->gameObject().ActiveInHierarchy();
    for (game::DebrisEnemy* d : debris)
      flying += d->gameObject().ActiveInHierarchy() && d->transform().Position().y > -5.0f;
    for (game::Saw* s : saws) flying += s->Flying();
    if (!guns.empty()) return firing == static_cast<int>(guns.size());
    if (!beams.empty()) return burning >= 3;
    return flying >= 4;
  }
  std::vector<game::Gun*> guns;
  std::vector<game::Laser*> beams;
  std::vector<game::DebrisEnemy*> debris;
  std::vector<game::Saw*> saws;
};

void BM_BossFrame(benchmark::State& state) {
  const BossCase& c = kBosses[state.range(0)];
  engine::Log::SetConsoleEnabled(false);
  bench::HeadlessGame game("BenchEconomy");
  engine::AssetDatabase prefabs(bench::kAssets, &engine::ComponentRegistry::Default());
  engine::GameObject* boss = Place(prefabs, game.Scene(), c.prefab);
  game.Step();
  std::vector<game::EnemySpaceObject*> pieces;
  boss->GetComponentsInChildren(pieces, true);
  for (game::EnemySpaceObject* p : pieces)
    if (dynamic_cast<game::Boss*>(p) || dynamic_cast<game::BossPart*>(p)) p->hp = 1 << 24;
  // The ship is shielded for good (the shield's own layer change): its hit reactions are not the
  // boss's cost, and no shot ends its firing.
  if (engine::GameObject* ship = game.Scene().Find("Ship"))
    engine::SceneObjectUtils::ChangeObjectChildsToLayer(*ship, "InvulnerablePlayer");
  const Busy busy(*boss);
  // Two whole cycles: the second one meets the pools at the sizes the fight keeps needing.
  for (int i = 0; i < static_cast<int>(2 * c.cycle / kFrame); ++i) game.Step();

  const long long before = bench::Allocations();
  long long frames = 0, timed = 0;
  for (auto _ : state) {
    while (!busy()) {  // on to the next busy frame, untimed
      state.PauseTiming();
      game.Step();
      frames++;
      state.ResumeTiming();
    }
    game.Step();
    frames++;
    timed++;
  }
  const long long allocations = bench::Allocations() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["busy_share"] = static_cast<double>(timed) / static_cast<double>(frames);
  state.SetItemsProcessed(timed);
  state.SetLabel(c.prefab);
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_BossFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
