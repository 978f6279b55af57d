/*
 * Shows and hides an information window. Activate opens it, and clicks on either the OK button or
 * the background go to the same Hide. Both subscriptions last from Start to OnDestroy, however
 * often the window opens.
 */
#include "game/menus/StarInfoPromptView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "game/menus/UIButton.h"

namespace game {

void StarInfoPromptView::Describe(engine::TypeBuilder<StarInfoPromptView>& t) {
  t.Field("window", &StarInfoPromptView::window)
      .Field("okBtn", &StarInfoPromptView::okBtn)
      .Field("backgroundBtn", &StarInfoPromptView::backgroundBtn);
}

void StarInfoPromptView::Start() {
  if (UIButton* ok = okBtn.Get()) ok_ = ok->OnClick.Subscribe([this] { Hide(); });
  if (UIButton* bg = backgroundBtn.Get()) background_ = bg->OnClick.Subscribe([this] { Hide(); });
  // It starts hidden, unless it was opened in the very frame it appeared.
  if (!activatedBeforeStart_) Hide();
}

void StarInfoPromptView::OnDestroy() {
  ok_.Reset();
  background_.Reset();
}

void StarInfoPromptView::Activate() {
  // Activate can run before Start, which would then hide the window just opened; the flag makes
  // Start skip that.
  activatedBeforeStart_ = true;
  if (engine::GameObject* w = window.Get()) w->SetActive(true);
}

// Also false when the window itself is on but one of its parents is inactive.
bool StarInfoPromptView::IsShown() const {
  const engine::GameObject* w = window.Get();
  return w != nullptr && w->ActiveInHierarchy();
}

void StarInfoPromptView::Hide() {
  if (engine::GameObject* w = window.Get()) w->SetActive(false);
}

}  // namespace game
