#pragma once
// The application-wide yes/no question. ResolveAsync(text) shows the question, lets one frame pass so
// the text is laid out, grows the window by what the text needs beyond its authored height, waits
// for yes or no and hides again.
//
// The window only ever grows: its height becomes the larger of its current height and
// defaultWindowHeight + (preferred text height − defaultPreferredHeight), so a short question after
// a long one keeps the larger window.
//
// Lifecycle: placed with the application's own objects for the whole run; its object stays active
// and `parentGo` (the prompt's root, below it) is shown and hidden. It measures the authored text
// and window heights and hides the prompt when it starts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class RectTransform;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class UIButton;
class YesNoPromptView : public engine::Component {
public:
  enum class Result { None = 0, Yes = 1, No = 2 };

  static void Describe(engine::TypeBuilder<YesNoPromptView>& t);

  engine::Ref<engine::GameObject> parentGo;
  engine::Ref<engine::RectTransform> window;
  engine::Ref<engine::Text> promptText;
  engine::Ref<UIButton> yesBtn;
  engine::Ref<UIButton> noBtn;

  // True for yes, false for no.
  engine::ValueTask<bool> ResolveAsync(std::string text);

  void Start() override;
  void OnDestroy() override;

  float DefaultPreferredHeight() const { return defaultPreferredHeight; }
  float DefaultWindowHeight() const { return defaultWindowHeight; }
  Result CurrentResult() const { return result; }

private:
  void Measure();
  void Resize();

  float defaultPreferredHeight = 0;
  float defaultWindowHeight = 0;
  bool measured_ = false;
  bool asking_ = false;
  Result result = Result::None;
  engine::Subscription yes_, no_;
};

}  // namespace game
