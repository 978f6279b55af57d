#pragma once
// The canvas that holds the transition screen: when it starts, its (root) object is moved to the
// persistent scene, so the screen survives every scene load that it covers.
#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class TransitionCanvas : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<TransitionCanvas>& t);

  void Start() override;
};

}  // namespace game
