/*
 * Holds the out-of-line destructor that lets implementers be destroyed through this base.
 */
#include "engine/di/ILateDisposable.h"

namespace engine {

ILateDisposable::~ILateDisposable() = default;

}  // namespace engine
