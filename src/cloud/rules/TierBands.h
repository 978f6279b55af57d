#pragma once
// The score bands that sort a leaderboard's entries into tiers: each tier holds the scores from its
// `min` up to the next tier's `min` (the last one has no upper end). Bands are kept in ascending
// order of `min` and the first starts at 0, so every valid score has exactly one tier.
#include <optional>
#include <string>
#include <vector>

namespace cloud {

class TierBands {
public:
  struct Band {
    std::string id;  // the tier id the service returns ("Tier1")
    long long min = 0;
  };
  // [low, high) of one tier; high is empty for the last tier.
  struct Range {
    long long low = 0;
    std::optional<long long> high;
  };

  // Empty when the bands are usable, else the problem (empty list, first min not 0, mins not
  // strictly ascending, duplicate or empty ids).
  static std::string Validate(const std::vector<Band>& bands);

  TierBands() = default;
  explicit TierBands(std::vector<Band> bands) : bands_(std::move(bands)) {}

  const std::vector<Band>& Bands() const { return bands_; }
  const std::string& TierOf(double score) const;
  std::optional<Range> RangeOf(const std::string& tierId) const;

private:
  std::vector<Band> bands_;
};

}  // namespace cloud
