/*
 * Checks a posted score and words the first reason to refuse it.
 */
#include "cloud/rules/ScoreRules.h"

#include <fmt/format.h>

#include <cmath>

namespace cloud {

std::string ScoreRules::Check(double score) const {
  // Comes first so that NaN and infinities get this reason, not a later one.
  if (!std::isfinite(score)) return "a score is a finite number";
  if (score != std::floor(score)) return fmt::format("a score is a whole number; {} is not", score);
  if (score < 0 || score > static_cast<double>(maxScore))
    return fmt::format("a score is from 0 to {}; {} is not", maxScore, score);
  return {};
}

}  // namespace cloud
