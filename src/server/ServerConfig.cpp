/*
 * Turns the server's JSON into a checked ServerConfig. Load parses the file and passes the result
 * to FromJson, which starts from the default member values and overwrites those the JSON gives.
 * Checking stops at the first problem, whose message goes to `error` prefixed with `where`, the
 * file path when coming from Load. Only the rules block is mandatory.
 */
#include "server/ServerConfig.h"

#include <fmt/format.h>

#include <fstream>
#include <set>

#include "cloud/rules/NetworkRules.h"

namespace server {

namespace {

using nlohmann::json;

// A misspelled optional key would otherwise go unnoticed and leave its default in force. Passing
// this check also proves that `j` is an object, which the lookups by key that follow rely on.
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

// An absent key succeeds and leaves `out` untouched, which is how the defaults survive. Both
// bounds are inclusive.
bool Int(const json& j, const char* key, const std::string& where, int low, int high, int& out,
         std::string& error) {
  if (!j.contains(key)) return true;
  const json& v = j.at(key);
  // The type test comes first because get would throw on a text. The range is compared as long
  // long, so 4294967297 is refused instead of narrowing to 1.
  if (!v.is_number_integer() || v.get<long long>() < low || v.get<long long>() > high) {
    error = fmt::format("{}.{} is not a whole number from {} to {}", where, key, low, high);
    return false;
  }
  out = v.get<int>();
  return true;
}

}  // namespace

bool ServerConfig::IsLoopback(const std::string& address) { return cloud::NetworkRules::IsLoopback(address); }

std::optional<ServerConfig> ServerConfig::FromJson(const json& j, const std::string& where,
                                                   std::string& error) {
  ServerConfig c;
  if (!OnlyKeys(j, where,
                {"listen", "port", "threads", "rules", "rate_limits", "page_cache_ms", "remote_config"},
                error))
    return std::nullopt;
  if (j.contains("listen")) {
    if (!j.at("listen").is_string()) {
      error = where + ".listen is not a text";
      return std::nullopt;
    }
    c.listen = j.at("listen").get<std::string>();
  }
  if (!IsLoopback(c.listen)) {
    error = fmt::format(
        "{}.listen is {}: the server speaks plain HTTP, which would send players' tokens in the clear; "
        "listen on "
        "a loopback address and put a TLS-terminating proxy in front of it",
        where, c.listen);
    return std::nullopt;
  }
  // The first failing call ends the chain, so its message is the one kept. Port 0 is accepted
  // here.
  if (!Int(j, "port", where, 0, 65535, c.port, error) ||
      !Int(j, "threads", where, 1, 256, c.threads, error) ||
      !Int(j, "page_cache_ms", where, 0, 60000, c.pageCacheMs, error))
    return std::nullopt;
  if (!j.contains("rules")) {
    error = where + ": \"rules\" is missing";
    return std::nullopt;
  }
  auto rules = cloud::CloudRules::FromJson(j.at("rules"), where + ": rules", error);
  if (!rules) return std::nullopt;
  c.rules = std::move(*rules);
  if (j.contains("rate_limits")) {
    const json& r = j.at("rate_limits");
    const std::string rw = where + ".rate_limits";
    // The key check must run before the Int calls, which look keys up in `r`. Limits start at 1,
    // so a limit cannot be switched off with 0.
    if (!OnlyKeys(
            r, rw,
            {"sign_ins_per_address_per_minute", "posts_per_minute", "renames_per_hour", "reads_per_minute"},
            error) ||
        !Int(r, "sign_ins_per_address_per_minute", rw, 1, 10000000, c.rateLimits.signInsPerAddressPerMinute,
             error) ||
        !Int(r, "posts_per_minute", rw, 1, 10000000, c.rateLimits.postsPerMinute, error) ||
        !Int(r, "renames_per_hour", rw, 1, 10000000, c.rateLimits.renamesPerHour, error) ||
        !Int(r, "reads_per_minute", rw, 1, 10000000, c.rateLimits.readsPerMinute, error))
      return std::nullopt;
  }
  if (j.contains("remote_config")) {
    if (!j.at("remote_config").is_object()) {
      error = where + ".remote_config is not a JSON object";
      return std::nullopt;
    }
    c.remoteConfig = j.at("remote_config");
  }
  return c;
}

std::optional<ServerConfig> ServerConfig::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + " cannot be read";
    return std::nullopt;
  }
  // The arguments mean no callback, no exceptions and comments allowed. A syntax error therefore
  // comes back as a discarded value, tested next.
  json j = json::parse(in, nullptr, false, true);
  if (j.is_discarded()) {
    error = path + " is not valid JSON";
    return std::nullopt;
  }
  return FromJson(j, path, error);
}

}  // namespace server
