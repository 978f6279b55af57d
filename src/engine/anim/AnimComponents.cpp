/*
 * Binds the Animator class to its type name in the given registry.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& r) { r.Register<Animator>("Animator"); }

}  // namespace engine
