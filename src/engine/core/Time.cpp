// Time is header-only; this unit keeps the one-source-per-header rule.
#include "engine/core/Time.h"
