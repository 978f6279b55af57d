#pragma once
// Keeps its object alive across scene loads, once: the first controller to become active takes
// Instance and its (root) object moves to the persistent scene; any later copy (the first scene
// entered again) destroys its own object. A destroyed Instance reads as empty, so a new controller
// can take over after it.
//
// Trap: the move happens in Start, not in OnEnable, because OnEnable runs while the scene is still
// activating its roots and moving a root out then would skip the activation of the next one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class PersistentObjectsController : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<PersistentObjectsController>& t);

  static PersistentObjectsController* Instance() { return instance_.Get(); }

  void OnEnable() override;
  void Start() override;

private:
  static inline engine::Ref<PersistentObjectsController> instance_;
};

}  // namespace game
