/*
 * Answers each passenger that comes loose with a figure borrowed from the pool for its class.
 * Initialize builds both pools before it subscribes, so they exist when the first loss arrives.
 * CargoLost starts the figure's motion and Update carries it on.
 */
#include "game/passengers/LooseCargoSpawner.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "game/passengers/Cargo.h"
#include "game/passengers/CargoController.h"
#include "game/passengers/LooseCargo.h"

namespace game {

void LooseCargoSpawner::Describe(engine::TypeBuilder<LooseCargoSpawner>& t) {
  t.Field("firstClassTemplate", &LooseCargoSpawner::firstClassTemplate)
      .Field("secondClassTemplate", &LooseCargoSpawner::secondClassTemplate);
}

void LooseCargoSpawner::Inject(engine::Injector& in) { in.Get(cargoController); }

void LooseCargoSpawner::Initialize() {
  firstClassPool =
      std::make_unique<ObjectPool<LooseCargo>>(firstClassTemplate.Get(), &transform(), kFirstClassPoolSize);
  secondClassPool =
      std::make_unique<ObjectPool<LooseCargo>>(secondClassTemplate.Get(), &transform(), kSecondClassPoolSize);
  // Every figure a level can release without growing a pool, so releasing one never allocates.
  activeLooseCargos.reserve(kFirstClassPoolSize + kSecondClassPoolSize);
  // Without a controller the pools are built but no passenger is watched, so no figure is
  // released.
  if (!cargoController) return;
  addedLink_ = cargoController->OnCargoAdded.Subscribe([this](Cargo* c) { Watch(c); });
  for (Cargo* c : cargoController->GetAllCargos()) Watch(c);
}

void LooseCargoSpawner::Watch(Cargo* cargo) {
  // The link is stored because the subscription lasts only as long as it is held; the list grows
  // by one for each passenger watched.
  if (cargo) lostLinks_.push_back(cargo->OnCargoLost.Subscribe([this](Cargo* c) { CargoLost(c); }));
}

void LooseCargoSpawner::CargoLost(Cargo* cargo) {
  ObjectPool<LooseCargo>* pool = cargo->IsFirstClass() ? firstClassPool.get() : secondClassPool.get();
  LooseCargo* figure = pool ? pool->BorrowObject() : nullptr;
  if (!figure) return;  // the pool said why
  activeLooseCargos.emplace_back(figure);
  // Activate copies what it needs, the position and the side of the row, so the figure does not
  // depend on the passenger afterwards.
  figure->Activate(*cargo);
}

void LooseCargoSpawner::Update() {
  for (const auto& ref : activeLooseCargos)
    if (LooseCargo* figure = ref.Get()) figure->Move();
}

}  // namespace game
