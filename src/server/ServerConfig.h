#pragma once
// The server's configuration file (the shipped one is assets/settings/server.json):
//
//   { "listen": "127.0.0.1", "port": 8080, "threads": 8,
//     "rules": { ...the cloud rules block, as in cloud.json... },
//     "rate_limits": { "sign_ins_per_address_per_minute": 20, "posts_per_minute": 30,
//                      "renames_per_hour": 10, "reads_per_minute": 240 },
//     "page_cache_ms": 1000,
//     "remote_config": { ...served as is... } }
//
// The database is never in the file: it comes from NF_DATABASE_URL, so no password is ever
// written into a configuration that gets copied around. Unknown keys are refused.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cloud/rules/CloudRules.h"

namespace server {

class ServerConfig {
public:
  struct RateLimits {
    int signInsPerAddressPerMinute = 20;
    int postsPerMinute = 30;   // per player, counted in the database
    int renamesPerHour = 10;   // per player, counted in the database
    int readsPerMinute = 240;  // per player, counted by each process
  };

  std::string listen = "127.0.0.1";
  int port = 8080;
  int threads = 8;
  cloud::CloudRules rules;
  RateLimits rateLimits;
  int pageCacheMs = 1000;
  nlohmann::json remoteConfig = nlohmann::json::object();

  static std::optional<ServerConfig> Load(const std::string& path, std::string& error);
  static std::optional<ServerConfig> FromJson(const nlohmann::json& j, const std::string& where,
                                              std::string& error);
  // Plain HTTP carries bearer tokens in the clear: only loopback addresses may be listened on.
  static bool IsLoopback(const std::string& address);
};

}  // namespace server
