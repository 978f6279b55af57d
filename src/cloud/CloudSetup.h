#pragma once
// Builds the game's cloud services from the command line's choices: the embedded backend in the
// data folder by default, the remote one for --cloud URL; then the --cloud-fail and
// --cloud-latency wrappers around either. The rules come from assets/settings/cloud.json and the
// embedded backend's remote configuration from remote-config.json beside it.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "cloud/CloudServices.h"

namespace engine {
class Time;
}

namespace cloud {

class CloudSetup {
public:
  struct Options {
    std::string url;  // empty: the embedded backend
    int timeoutMs = CloudServices::kDefaultTimeoutMs;
    std::string fail;  // --cloud-fail list
    int latencyMs = 0;
  };
  // A bad option or settings file; the message names it.
  struct BadSetup : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  static constexpr const char* kRulesFile = "settings/cloud.json";
  static constexpr const char* kRemoteConfigFile = "settings/remote-config.json";

  static std::unique_ptr<CloudServices> Create(const Options& options, const std::filesystem::path& dataDir,
                                               const std::filesystem::path& assetsDir,
                                               const engine::Time& clock);
  // Empty when `url` may carry tokens: https:// anywhere, http:// only to a loopback address.
  static std::string CheckUrl(const std::string& url);
  static std::filesystem::path EmbeddedFile(const std::filesystem::path& dataDir);
};

}  // namespace cloud
