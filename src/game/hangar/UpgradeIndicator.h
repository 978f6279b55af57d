#pragma once
// A two-state mark: a level point of the highlight panel (filled or empty) or the selection mark of
// a type button. Activate shows activeObject and hides inactiveObject; Deactivate the reverse.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class UpgradeIndicator : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<UpgradeIndicator>& t);

  void Activate();
  void Deactivate();
  // Whether the active look is the one shown.
  bool IsActivated() const;

  engine::Ref<engine::GameObject> activeObject;
  engine::Ref<engine::GameObject> inactiveObject;

private:
  void Show(bool active);
};

}  // namespace game
