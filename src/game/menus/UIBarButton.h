#pragma once
// The look of one bottom-bar button: `activeGraphics` while it stands for the open scene (or the
// open side bar), `deactiveGraphics` otherwise. Either may be left empty.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class UIBarButton : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<UIBarButton>& t);

  // Shows activeGraphics and hides deactiveGraphics; Deactivate does the reverse.
  void Activate();
  void Deactivate();

  engine::Ref<engine::GameObject> activeGraphics;
  engine::Ref<engine::GameObject> deactiveGraphics;

private:
  void Show(bool active);
};

}  // namespace game
