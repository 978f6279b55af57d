#pragma once
// The win screen's "contract finished" line: shown only once the current level has paid its whole
// contract, with the contract in both places ("120/120").
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Injector;
template <class T>
class TypeBuilder;
class Text;
}  // namespace engine

namespace game {

class ContractUtils;
class LevelController;

class LevelWonContractFinishedView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<LevelWonContractFinishedView>& t);
  void Inject(engine::Injector& in) override;

  // When the contract is finished: the text "{0}/{1}" with the level's maxCoins twice, and the
  // object shown. Otherwise nothing.
  void TryActivate();
  void Deactivate();

  // Editor-set.
  engine::Ref<engine::Text> contractCoinsText;

private:
  LevelController* levelController = nullptr;
  ContractUtils* contractUtils = nullptr;
};

}  // namespace game
