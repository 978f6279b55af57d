#pragma once
// The hangar's coin label: the wallet's balance as a decimal integer, written when the hangar
// refreshes (it does not follow the wallet by itself).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Injector;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CoinWallet;

class HangarGold : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<HangarGold>& t);
  void Inject(engine::Injector& in) override;

  void UpdateGoldText();

  engine::Ref<engine::Text> goldText;

private:
  CoinWallet* coinWallet = nullptr;
};

}  // namespace game
