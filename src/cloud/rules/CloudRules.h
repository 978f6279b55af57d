#pragma once
// Every rule the cloud services enforce, read from one JSON block that the game's
// assets/settings/cloud.json and the server's configuration both carry:
//
//   { "leaderboard": { "id": "Star_Leaderboards", "max_score": 3600,
//                      "tiers": [ { "id": "Tier1", "min": 0 }, ... ], "max_page": 500 },
//     "names": { "min_length": 3, "max_length": 20 },
//     "posts": { "max_clock_skew_s": 300 } }
//
// Unknown keys are refused, so a misspelt rule never silently falls back to a default.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "cloud/rules/NameRules.h"
#include "cloud/rules/PostRules.h"
#include "cloud/rules/ScoreRules.h"
#include "cloud/rules/TierBands.h"

namespace cloud {

class CloudRules {
public:
  std::string leaderboardId = "Star_Leaderboards";
  int maxPage = 500;  // most entries one page read may ask for
  ScoreRules scores;
  TierBands tiers;
  NameRules names;
  PostRules posts;

  // Returns the rules, or nothing with `error` naming the key path (`where` is the file or block
  // the JSON came from) and the problem.
  static std::optional<CloudRules> FromJson(const nlohmann::json& j, const std::string& where,
                                            std::string& error);
  // Reads a whole file holding only this block.
  static std::optional<CloudRules> Load(const std::string& path, std::string& error);

  // Empty when a page limit is acceptable (1..maxPage), else the reason.
  std::string CheckLimit(long long limit) const;
};

}  // namespace cloud
