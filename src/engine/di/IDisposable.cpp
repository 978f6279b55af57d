/*
 * Defines the virtual destructor out of line, giving the vtable one home.
 */
#include "engine/di/IDisposable.h"

namespace engine {

IDisposable::~IDisposable() = default;

}  // namespace engine
