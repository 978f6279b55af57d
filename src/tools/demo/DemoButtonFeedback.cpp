/*
 * Start ties the Button's click event to Clicked, which counts first and then drives the optional
 * sound and label, so the label and the log show the same number.
 */
#include "tools/demo/DemoButtonFeedback.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tools/demo/DemoText.h"

namespace tools {

void DemoButtonFeedback::Start() {
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Warning("DemoButtonFeedback on {} has no Button", gameObject().Path());
    return;
  }
  // The handler captures this, so the subscription is held as a member of the same object.
  click_ = button->OnClick.Subscribe([this] { Clicked(); });
}

void DemoButtonFeedback::Clicked() {
  clicks_++;
  if (engine::AudioSource* s = sound.Get(); s && s->IsActiveAndEnabled()) s->Play();
  if (engine::Text* t = label.Get()) t->SetText(DemoText::WithCount(clickText, clicks_));
  engine::Log::Info("Demo: button {} clicked ({})", gameObject().Name(), clicks_);
}

}  // namespace tools
