#pragma once
// The remote configuration as last known: the settings object and where it came from.
#include <nlohmann/json.hpp>
#include <string>

namespace cloud {

struct RemoteConfig {
  enum class Origin { Default, Cached, Remote };
  nlohmann::json config = nlohmann::json::object();
  Origin origin = Origin::Default;
};

}  // namespace cloud
