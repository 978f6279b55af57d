/*
 * Validates a list of score bands and looks up bands by score or by id. The lookups rely on the
 * ascending order that Validate checks, so a list should pass it before it is given to the
 * constructor.
 */
#include "cloud/rules/TierBands.h"

#include <set>

namespace cloud {

std::string TierBands::Validate(const std::vector<Band>& bands) {
  if (bands.empty()) return "there is no tier";
  if (bands.front().min != 0) return "the first tier starts at 0";
  std::set<std::string> ids;
  for (size_t i = 0; i < bands.size(); ++i) {
    if (bands[i].id.empty()) return "tier " + std::to_string(i + 1) + " has no id";
    if (!ids.insert(bands[i].id).second) return "tier id \"" + bands[i].id + "\" is used twice";
    if (i > 0 && bands[i].min <= bands[i - 1].min)
      return "tier \"" + bands[i].id + "\" does not start above the one before";
  }
  return {};
}

const std::string& TierBands::TierOf(double score) const {
  static const std::string none;
  if (bands_.empty()) return none;
  size_t at = 0;
  // The last band whose min is reached wins: with mins 0, 100 and 200, a score of 150 ends at the
  // second. A score below 0 stays in the first.
  for (size_t i = 1; i < bands_.size(); ++i)
    if (score >= static_cast<double>(bands_[i].min)) at = i;
  return bands_[at].id;
}

std::optional<TierBands::Range> TierBands::RangeOf(const std::string& tierId) const {
  for (size_t i = 0; i < bands_.size(); ++i) {
    if (bands_[i].id != tierId) continue;
    Range r{bands_[i].min, std::nullopt};
    if (i + 1 < bands_.size()) r.high = bands_[i + 1].min;
    return r;
  }
  return std::nullopt;
}

}  // namespace cloud
