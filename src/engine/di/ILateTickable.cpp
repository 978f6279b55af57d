/*
 * Supplies the single definition of the virtual destructor the header declares.
 */
#include "engine/di/ILateTickable.h"

namespace engine {

ILateTickable::~ILateTickable() = default;

}  // namespace engine
