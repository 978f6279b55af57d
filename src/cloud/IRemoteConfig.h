#pragma once
// Remote configuration: the application configuration as last known (the environment's cache
// once the services are initialised, an empty object before), and a fetch that replaces it.
#include <nlohmann/json.hpp>

#include "cloud/CloudResult.h"
#include "cloud/RemoteConfig.h"
#include "engine/tasks/Task.h"

namespace cloud {

class IRemoteConfig {
public:
  virtual ~IRemoteConfig() = default;
  virtual const RemoteConfig& AppConfig() const = 0;
  // On failure the cached configuration stays as AppConfig().
  virtual engine::ValueTask<CloudResult<RemoteConfig>> FetchConfigsAsync(nlohmann::json userAttributes,
                                                                         nlohmann::json appAttributes) = 0;
};

}  // namespace cloud
