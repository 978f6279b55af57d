/*
 * Forwards lookups to the container along with the injection target; defined here because the
 * header only forward-declares DiContainer.
 */
#include "engine/di/Injector.h"

#include "engine/di/DiContainer.h"

namespace engine {

void* Injector::Find(std::type_index type, std::string_view id, bool required) const {
  return container_->ResolveRaw(type, id, target_, required);
}

void Injector::FindAll(std::type_index type, std::vector<void*>& out) const {
  container_->ResolveAllRaw(type, target_, out);
}

}  // namespace engine
