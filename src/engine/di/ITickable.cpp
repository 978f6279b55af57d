#include "engine/di/ITickable.h"

namespace engine {

ITickable::~ITickable() = default;

}  // namespace engine
