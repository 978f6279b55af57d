/*
 * Shows coin changes as floating labels, one after another. AddCoinVisualization only stores the
 * signed amount; Update releases the front entry once the delay has passed, and a ShowAsync
 * routine per entry formats, colours and later returns a pooled label.
 */
#include "game/story/CoinFlowVisualizer.h"

#include <fmt/format.h>

#include "engine/assets/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/FrameAsync.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void CoinFlowVisualizer::Describe(engine::TypeBuilder<CoinFlowVisualizer>& t) {
  t.Field("coinTextTemplate", &CoinFlowVisualizer::coinTextTemplate)
      .Field("coinPlusColor", &CoinFlowVisualizer::coinPlusColor)
      .Field("coinMinusColor", &CoinFlowVisualizer::coinMinusColor)
      .Field("viewDelay", &CoinFlowVisualizer::viewDelay, 0.0f, 1.0f);
}

void CoinFlowVisualizer::Start() {
  coinViewPool = std::make_unique<ObjectPool<engine::Text>>(coinTextTemplate.Get(), &transform(), kPoolSize);
}

void CoinFlowVisualizer::AddCoinVisualization(int amountOfCoins) {
  if (amountOfCoins == 0) return;
  // Losses that wait together come out newest first: adding -5, +10 and then -3 shows -3, -5, +10.
  if (amountOfCoins < 0)
    coinVisualizations.push_front(amountOfCoins);
  else
    coinVisualizations.push_back(amountOfCoins);
}

void CoinFlowVisualizer::Update() {
  currentTime += GetRuntime()->GetTime().DeltaTime();
  if (currentTime < viewDelay) return;
  if (coinVisualizations.empty()) return;
  const int amount = coinVisualizations.front();
  coinVisualizations.pop_front();
  StartRoutine(ShowAsync(amount));
  currentTime = 0;
}

engine::Task CoinFlowVisualizer::ShowAsync(int amountOfCoins) {
  if (!coinViewPool) co_return;
  engine::Ref<engine::Text> label = coinViewPool->BorrowObject();
  if (!label) co_return;
  label->gameObject().SetActive(true);
  // A returned label may have been moved by its animation, so each use puts it back at the origin.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&label->transform())) rect->SetAnchoredPosition({0, 0});
  // Formatted into a fixed buffer: the label reuses its storage, so a text costs no allocation.
  char buffer[16];
  const bool loss = amountOfCoins < 0;
  // Widening before the negation keeps the lowest int from overflowing; the minus sign comes from
  // the format string.
  const auto end = loss ? fmt::format_to_n(buffer, sizeof buffer, "-{0}", -static_cast<long long>(amountOfCoins))
                        : fmt::format_to_n(buffer, sizeof buffer, "+{0}", amountOfCoins);
  // format_to_n reports the untruncated length and adds no terminator, hence the explicit, capped
  // length.
  label->SetText(std::string_view(buffer, end.size < sizeof buffer ? end.size : sizeof buffer));
  label->color = loss ? coinMinusColor : coinPlusColor;
  co_await engine::FrameAsync::DelayAsync(kTextDuration);
  if (engine::Text* text = label.Get()) coinViewPool->ReturnObject(text);
}

}  // namespace game
