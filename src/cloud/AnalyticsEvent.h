#pragma once
// One analytics event: a name and a dictionary of parameters, each a 32-bit integer, a double or
// a text.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>

namespace cloud {

using AnalyticsValue = std::variant<int, double, std::string>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

struct AnalyticsEvent {
  std::string name;
  AnalyticsParameters parameters;

  // {"level": 0, "onboarding_step": "x"}: keys sorted, texts kept verbatim.
  nlohmann::json ParametersJson() const;
  // Reads parameters back; false when a value is not an integer, a number or a text.
  static bool ParametersFromJson(const nlohmann::json& j, AnalyticsParameters& out);
};

}  // namespace cloud
