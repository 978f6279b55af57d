/*
 * Asks a yes/no question as a coroutine: ResolveAsync shows the prompt and checks result once per
 * frame, while the button handlers subscribed in Start write it. Measure records the authored
 * sizes that Resize compares against, and asking_ tells Start that a question is already up. This
 * state exists once per view, so questions must be asked one at a time.
 */
#include "game/menus/YesNoPromptView.h"

#include <algorithm>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/FrameAsync.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/UIButton.h"

namespace game {

void YesNoPromptView::Describe(engine::TypeBuilder<YesNoPromptView>& t) {
  t.Field("parentGo", &YesNoPromptView::parentGo)
      .Field("window", &YesNoPromptView::window)
      .Field("promptText", &YesNoPromptView::promptText)
      .Field("yesBtn", &YesNoPromptView::yesBtn)
      .Field("noBtn", &YesNoPromptView::noBtn);
}

void YesNoPromptView::Start() {
  // A question asked in the very frame the prompt appeared stays up.
  if (engine::GameObject* root = parentGo.Get(); root != nullptr && !asking_) root->SetActive(false);
  Measure();
  // The handlers only store the answer; the waiting coroutine picks it up at its next check and
  // does the hiding itself.
  if (UIButton* yes = yesBtn.Get()) yes_ = yes->OnClick.Subscribe([this] { result = Result::Yes; });
  if (UIButton* no = noBtn.Get()) no_ = no->OnClick.Subscribe([this] { result = Result::No; });
}

void YesNoPromptView::OnDestroy() {
  yes_.Reset();
  no_.Reset();
}

void YesNoPromptView::Measure() {
  // Start and ResolveAsync both call this, and only the first call may count: a later one would
  // take a question's text and a grown window as the baseline.
  if (measured_) return;
  measured_ = true;
  if (engine::Text* text = promptText.Get()) defaultPreferredHeight = text->PreferredHeight();
  if (engine::RectTransform* w = window.Get()) defaultWindowHeight = w->SizeDelta().y;
}

void YesNoPromptView::Resize() {
  engine::Text* text = promptText.Get();
  engine::RectTransform* w = window.Get();
  if (text == nullptr || w == nullptr) return;
  // If the authored text is 40 high and the window 200, a question needing 100 has an excess of 60
  // and sets the height to 260. A following one needing 70 computes 230, and the window stays at
  // 260.
  const float excess = text->PreferredHeight() - defaultPreferredHeight;
  if (excess <= 0) return;
  const engine::Vec2 size = w->SizeDelta();
  w->SetSizeDelta({size.x, std::max(size.y, defaultWindowHeight + excess)});
}

engine::ValueTask<bool> YesNoPromptView::ResolveAsync(std::string text) {
  // Asked before Start ran (in the first frame): the authored sizes are still the ones to keep.
  Measure();
  // Cleared before the wait, or the answer to the previous question would end the loop below at
  // once.
  result = Result::None;
  asking_ = true;
  if (engine::Text* label = promptText.Get()) label->SetText(text);
  if (engine::GameObject* root = parentGo.Get()) root->SetActive(true);
  co_await engine::FrameAsync::WaitForNextFrame();
  Resize();
  while (result == Result::None) co_await engine::FrameAsync::WaitForNextFrame();
  asking_ = false;
  if (engine::GameObject* root = parentGo.Get()) root->SetActive(false);
  co_return result == Result::Yes;
}

}  // namespace game
