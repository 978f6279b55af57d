/*
 * Turns the rules JSON into a CloudRules value and refuses the whole block at the first problem.
 * Load parses a file and passes the document to FromJson, which checks the keys of an object
 * before reading its values and returns the filled rules only when every part has passed. Optional
 * values that are absent keep the defaults of the rule classes; the leaderboard, its max_score and
 * its tiers must be given. A failure is an empty optional with the reason in `error`.
 */
#include "cloud/rules/CloudRules.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace cloud {

namespace {

using nlohmann::json;

// This is also the type check, so it has to run before contains() and at() are used on the same
// value: at() throws on anything that is not an object.
bool OnlyKeys(const json& j, const std::string& where, std::initializer_list<const char*> keys,
              std::string& error) {
  if (!j.is_object()) {
    error = where + " is not a JSON object";
    return false;
  }
  std::set<std::string> allowed(keys.begin(), keys.end());
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!allowed.count(it.key())) {
      error = fmt::format("{}: unknown key \"{}\"", where, it.key());
      return false;
    }
  }
  return true;
}

// An absent key counts as success and leaves `out` alone, so callers put the default in `out`
// first and test for required keys themselves. Both bounds are inclusive, and a number written as
// 3600.0 is refused because JSON parsing makes it a float.
bool Integer(const json& j, const char* key, const std::string& where, long long low, long long high,
             long long& out, std::string& error) {
  if (!j.contains(key)) return true;  // keeps the default
  const json& v = j.at(key);
  if (!v.is_number_integer() || v.get<long long>() < low || v.get<long long>() > high) {
    error = fmt::format("{}.{} is not a whole number from {} to {}", where, key, low, high);
    return false;
  }
  out = v.get<long long>();
  return true;
}

}  // namespace

std::optional<CloudRules> CloudRules::FromJson(const json& j, const std::string& where, std::string& error) {
  CloudRules r;
  if (!OnlyKeys(j, where, {"leaderboard", "names", "posts"}, error)) return std::nullopt;
  if (!j.contains("leaderboard")) {
    error = where + ": \"leaderboard\" is missing";
    return std::nullopt;
  }
  const json& lb = j.at("leaderboard");
  const std::string lbWhere = where + ": leaderboard";
  if (!OnlyKeys(lb, lbWhere, {"id", "max_score", "tiers", "max_page"}, error)) return std::nullopt;
  if (lb.contains("id")) {
    if (!lb.at("id").is_string() || lb.at("id").get<std::string>().empty()) {
      error = lbWhere + ".id is not a text";
      return std::nullopt;
    }
    r.leaderboardId = lb.at("id").get<std::string>();
  }
  if (!lb.contains("max_score")) {
    error = lbWhere + ".max_score is missing";
    return std::nullopt;
  }
  long long maxPage = r.maxPage;
  // The cap of 2^52 keeps max_score within the whole numbers a double holds exactly, so
  // ScoreRules::Check can compare it as a double without rounding.
  if (!Integer(lb, "max_score", lbWhere, 0, 1LL << 52, r.scores.maxScore, error) ||
      !Integer(lb, "max_page", lbWhere, 1, 10000, maxPage, error))
    return std::nullopt;
  r.maxPage = static_cast<int>(maxPage);
  if (!lb.contains("tiers") || !lb.at("tiers").is_array()) {
    error = lbWhere + ".tiers is not a list";
    return std::nullopt;
  }
  std::vector<TierBands::Band> bands;
  for (size_t i = 0; i < lb.at("tiers").size(); ++i) {
    const json& t = lb.at("tiers")[i];
    const std::string tWhere = fmt::format("{}.tiers[{}]", lbWhere, i);
    if (!OnlyKeys(t, tWhere, {"id", "min"}, error)) return std::nullopt;
    TierBands::Band b;
    if (!t.contains("id") || !t.at("id").is_string()) {
      error = tWhere + ".id is not a text";
      return std::nullopt;
    }
    b.id = t.at("id").get<std::string>();
    // Tested here because Integer accepts a missing key, which would leave the band at its default
    // of 0.
    if (!t.contains("min")) {
      error = tWhere + ".min is missing";
      return std::nullopt;
    }
    if (!Integer(t, "min", tWhere, 0, 1LL << 52, b.min, error)) return std::nullopt;
    bands.push_back(std::move(b));
  }
  // Has to come before the move below: the TierBands constructor takes the list without checking
  // it.
  if (std::string problem = TierBands::Validate(bands); !problem.empty()) {
    error = lbWhere + ".tiers: " + problem;
    return std::nullopt;
  }
  r.tiers = TierBands(std::move(bands));

  if (j.contains("names")) {
    const std::string nWhere = where + ": names";
    if (!OnlyKeys(j.at("names"), nWhere, {"min_length", "max_length"}, error)) return std::nullopt;
    // Starting from the defaults lets a block give one bound alone. The pair is compared
    // afterwards, so a lone min_length of 25 fails against the default maximum of 20.
    long long lo = r.names.minLength, hi = r.names.maxLength;
    if (!Integer(j.at("names"), "min_length", nWhere, 1, 64, lo, error) ||
        !Integer(j.at("names"), "max_length", nWhere, 1, 64, hi, error))
      return std::nullopt;
    if (lo > hi) {
      error = nWhere + ": min_length is above max_length";
      return std::nullopt;
    }
    r.names.minLength = static_cast<int>(lo);
    r.names.maxLength = static_cast<int>(hi);
  }
  if (j.contains("posts")) {
    const std::string pWhere = where + ": posts";
    if (!OnlyKeys(j.at("posts"), pWhere, {"max_clock_skew_s"}, error)) return std::nullopt;
    long long skew = r.posts.maxClockSkew;
    if (!Integer(j.at("posts"), "max_clock_skew_s", pWhere, 1, 86400, skew, error)) return std::nullopt;
    r.posts.maxClockSkew = skew;
  }
  return r;
}

std::optional<CloudRules> CloudRules::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + " cannot be read";
    return std::nullopt;
  }
  // The arguments mean no callback, no exceptions and comments allowed; bad syntax then gives a
  // discarded value instead of a throw.
  json j = json::parse(in, nullptr, false, true);
  if (j.is_discarded()) {
    error = path + " is not valid JSON";
    return std::nullopt;
  }
  return FromJson(j, path, error);
}

std::string CloudRules::CheckLimit(long long limit) const {
  if (limit < 1 || limit > maxPage) return fmt::format("limit is from 1 to {}; {} is not", maxPage, limit);
  return {};
}

}  // namespace cloud
