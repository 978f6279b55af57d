#pragma once
// The floating "+n" / "-n" beside the HUD's coin count, one text per change of the level's coins.
// Changes wait in a double-ended list: a loss goes to the front (it is shown before gains still
// waiting), a gain to the back; one is shown per `viewDelay`, and after a quiet spell the next
// change shows at once. Each text is a pooled copy of `coinTextTemplate` (5 made at Start, more
// only when more are on screen at once) placed at the visualizer's origin for 0.66 s of game time;
// its template's animation moves and fades it.
#include <deque>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/utils/ObjectPool.h"

namespace engine {
template <class T>
class TypeBuilder;
class Text;
}  // namespace engine

namespace game {

class CoinFlowVisualizer : public engine::Component {
public:
  static constexpr int kPoolSize = 5;
  static constexpr float kTextDuration = 0.66f;  // s of game time

  static void Describe(engine::TypeBuilder<CoinFlowVisualizer>& t);

  void Start() override;
  void Update() override;

  // 0 is ignored.
  void AddCoinVisualization(int amountOfCoins);

  const std::deque<int>& PendingVisualizations() const { return coinVisualizations; }
  const ObjectPool<engine::Text>* CoinViewPool() const { return coinViewPool.get(); }

  // Editor-set.
  engine::Ref<engine::Text> coinTextTemplate;
  engine::Color coinPlusColor = {1, 0.85f, 0.3f, 1};
  engine::Color coinMinusColor = {1, 0.35f, 0.35f, 1};
  float viewDelay = 0.3f;  // s between two texts, 0 to 1

private:
  engine::Task ShowAsync(int amountOfCoins);

  std::unique_ptr<ObjectPool<engine::Text>> coinViewPool;
  std::deque<int> coinVisualizations;
  float currentTime = 0;
};

}  // namespace game
