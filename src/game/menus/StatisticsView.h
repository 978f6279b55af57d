#pragma once
// The statistics screen's summary: the coin balance and the overall score (which may be negative),
// each written once when the screen starts.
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
class HighscoreController;

class StatisticsView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<StatisticsView>& t);
  void Inject(engine::Injector& in) override;
  void Start() override;

  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Text> highscoreText;

private:
  CoinWallet* coinWallet = nullptr;
  HighscoreController* highscoreController = nullptr;
};

}  // namespace game
