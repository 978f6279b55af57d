#pragma once
// Field reflection for scene and prefab files and for Instantiate: include this in any header whose
// component or record type has a static Describe(engine::TypeBuilder<T>&).
#include "engine/assets/CloneContext.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldInfo.h"
#include "engine/assets/FieldTraits.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/TypeBuilder.h"
