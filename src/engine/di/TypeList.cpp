// Header-only; this unit keeps the one-source-per-header rule and checks that the header stands alone.
#include "engine/di/TypeList.h"
