/*
 * Keeps the interface's destructor in one unit rather than in every includer.
 */
#include "engine/di/IInitializable.h"

namespace engine {

IInitializable::~IInitializable() = default;

}  // namespace engine
