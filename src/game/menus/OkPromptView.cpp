/*
 * Shows a message window and suspends the caller until OK is clicked. Start hides the window and
 * hooks the button, whose handler only sets isDone; Resolve clears that flag, opens the window and
 * polls the flag once per frame.
 */
#include "game/menus/OkPromptView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/FrameAsync.h"
#include "engine/ui/Text.h"
#include "game/menus/UIButton.h"

namespace game {

void OkPromptView::Describe(engine::TypeBuilder<OkPromptView>& t) {
  t.Field("window", &OkPromptView::window)
      .Field("promptText", &OkPromptView::promptText)
      .Field("okBtn", &OkPromptView::okBtn);
}

void OkPromptView::Start() {
  if (engine::GameObject* w = window.Get()) w->SetActive(false);
  if (UIButton* ok = okBtn.Get()) ok_ = ok->OnClick.Subscribe([this] { isDone = true; });
}

void OkPromptView::OnDestroy() { ok_.Reset(); }

engine::Task OkPromptView::Resolve(std::string text) {
  // Cleared before waiting, otherwise the previous prompt's click would end this one at once.
  isDone = false;
  if (engine::Text* label = promptText.Get()) label->SetText(text);
  if (engine::GameObject* w = window.Get()) w->SetActive(true);
  while (!isDone) co_await engine::FrameAsync::WaitForNextFrame();
  if (engine::GameObject* w = window.Get()) w->SetActive(false);
}

}  // namespace game
