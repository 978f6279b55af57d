#pragma once
// A message with one OK button. Resolve(text) shows the text in the window and completes on the
// frame after OK was pressed, with the window hidden again.
//
// Lifecycle: a scene or application object whose own object stays active; `window` is shown and
// hidden (hidden when it starts).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class UIButton;
class OkPromptView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<OkPromptView>& t);

  engine::Ref<engine::GameObject> window;
  engine::Ref<engine::Text> promptText;
  engine::Ref<UIButton> okBtn;

  engine::Task Resolve(std::string text);

  void Start() override;
  void OnDestroy() override;

  bool IsDone() const { return isDone; }

private:
  bool isDone = false;
  engine::Subscription ok_;
};

}  // namespace game
