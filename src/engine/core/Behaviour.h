#pragma once
// Scripts derive from Behaviour: a Component with the enable flag and every callback (all
// components in this engine have them, so Behaviour adds nothing but the familiar name).
#include "engine/core/Component.h"

namespace engine {
using Behaviour = Component;
}  // namespace engine
