/*
 * Turns an event's parameters into a JSON object and back, keeping the integer, double and text
 * kinds apart in both directions.
 */
#include "cloud/AnalyticsEvent.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace cloud {

nlohmann::json AnalyticsEvent::ParametersJson() const {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& entry : parameters) {
    const std::string& key = entry.first;
    std::visit([&j, &key](const auto& v) { j[key] = v; }, entry.second);
  }
  return j;
}

bool AnalyticsEvent::ParametersFromJson(const nlohmann::json& j, AnalyticsParameters& out) {
  if (!j.is_object()) return false;
  // Emptied only once j is known to be an object; a false return further down leaves the entries
  // read so far.
  out.clear();
  for (auto it = j.begin(); it != j.end(); ++it) {
    const auto& v = it.value();
    if (v.is_number_integer()) {
      const auto n = v.get<long long>();
      // Read wide first so the range can be checked before narrowing: 2147483647 passes,
      // 2147483648 is refused.
      if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
      out[it.key()] = static_cast<int>(n);
    } else if (v.is_number_float()) {
      out[it.key()] = v.get<double>();
    } else if (v.is_string()) {
      out[it.key()] = v.get<std::string>();
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace cloud
