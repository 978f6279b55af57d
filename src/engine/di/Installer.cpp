#include "engine/di/Installer.h"

namespace engine {

Installer::~Installer() = default;

}  // namespace engine
