#pragma once
// The drill boss's left arm, a magnet arm that also throws the debris field: each operation plays
// one state of its animator ("InMagnetAttracting", "OutMagnetAttracting", "Compress",
// "Decompress", "ThrowDebris"). It needs an animator; without one each call is reported once and
// does nothing.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Animator;
}  // namespace engine

namespace game {

class DrillLeftArmController : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<DrillLeftArmController>& t);

  void ActivateMagnetArm();
  void DeactivateMagnetArm();
  void Compress();
  void Decompress();
  void ThrowDebris();

  // Plays `state` on `animator`; reports a missing animator, naming the owner's object.
  static void PlayRequired(const engine::Component& owner, const engine::Ref<engine::Animator>& animator,
                           std::string_view state);

  engine::Ref<engine::Animator> animator;  // editor-set
};

}  // namespace game
