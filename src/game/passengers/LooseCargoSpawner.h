#pragma once
// Replaces every passenger that comes loose with a drifting figure, first class or economy like the
// passenger. Figures come from two pools made at initialisation (10 first-class, 20 economy copies,
// parked under the spawner); a pool that runs out grows. A released figure drifts until the level
// ends and is never returned.
//
// Initialised by the container after the passenger controller, so the boarded passengers exist:
// it joins OnCargoLost of each of them, and OnCargoAdded so that passengers picked up later are
// covered too.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/IInitializable.h"
#include "engine/di/TypeList.h"
#include "game/utils/ObjectPool.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Cargo;
class CargoController;
class LooseCargo;

class LooseCargoSpawner : public engine::Component, public engine::IInitializable {
 public:
  using Interfaces = engine::TypeList<engine::IInitializable>;
  static constexpr int kFirstClassPoolSize = 10;
  static constexpr int kSecondClassPoolSize = 20;

  static void Describe(engine::TypeBuilder<LooseCargoSpawner>& t);
  void Inject(engine::Injector& in) override;
  void Initialize() override;
  void Update() override;

  const std::vector<engine::Ref<LooseCargo>>& ActiveLooseCargos() const { return activeLooseCargos; }
  const ObjectPool<LooseCargo>* FirstClassPool() const { return firstClassPool.get(); }
  const ObjectPool<LooseCargo>* SecondClassPool() const { return secondClassPool.get(); }

  // Editor-set.
  engine::Ref<LooseCargo> firstClassTemplate;
  engine::Ref<LooseCargo> secondClassTemplate;

 private:
  void Watch(Cargo* cargo);
  void CargoLost(Cargo* cargo);

  CargoController* cargoController = nullptr;
  std::unique_ptr<ObjectPool<LooseCargo>> firstClassPool;
  std::unique_ptr<ObjectPool<LooseCargo>> secondClassPool;
  std::vector<engine::Ref<LooseCargo>> activeLooseCargos;
  engine::Subscription addedLink_;
  std::vector<engine::Subscription> lostLinks_;
};

}  // namespace game
