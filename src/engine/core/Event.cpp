// Event is header-only; this unit keeps the build's one-source-per-header rule.
#include "engine/core/Event.h"
