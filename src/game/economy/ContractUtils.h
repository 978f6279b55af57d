#pragma once
// The level's contract test for the win screen: a level can pay at most its
// MaxCoins over all its plays, and its contract is finished once the best
// payout credited so far has reached that. A game scene service (single); it
// reads the store afresh on every call.
namespace engine {
class Injector;
}

namespace game {

class LevelController;
class LevelDataController;

class ContractUtils {
public:
  ContractUtils() = default;
  ContractUtils(LevelController &levelController, LevelDataController &levelDataController)
      : levelController(&levelController), levelDataController(&levelDataController) {}
  void Inject(engine::Injector &in);

  // CurrentLevel.MaxCoins - coins already credited for the current level <= 0.
  // False while no level is current (there is no contract to finish).
  bool IsCurrentContractFinished() const;

private:
  LevelController *levelController = nullptr;
  LevelDataController *levelDataController = nullptr;
};

}  // namespace game
