/*
 * Checks the options and settings files, then assembles the backend chain that CloudServices will
 * own. Create works from the inside out: the embedded or remote backend first, then the optional
 * wrappers, each taking ownership of the one before. Bad input found by its checks ends in
 * BadSetup, so the caller gets either a complete object or an exception.
 */
#include "cloud/CloudSetup.h"

#include <fstream>

#include "cloud/DelayedBackend.h"
#include "cloud/EmbeddedBackend.h"
#include "cloud/FailingBackend.h"
#include "cloud/RemoteBackend.h"
#include "cloud/rules/CloudRules.h"
#include "cloud/rules/NetworkRules.h"

namespace cloud {

std::filesystem::path CloudSetup::EmbeddedFile(const std::filesystem::path& dataDir) {
  return dataDir / EmbeddedBackend::kFileName;
}

std::string CloudSetup::CheckUrl(const std::string& url) {
  std::string why = NetworkRules::CheckServerUrl(url);
  // An empty text means the address is accepted, so the prefix is added only to a real complaint.
  return why.empty() ? why : "--cloud: " + why;
}

std::unique_ptr<CloudServices> CloudSetup::Create(const Options& options,
                                                  const std::filesystem::path& dataDir,
                                                  const std::filesystem::path& assetsDir,
                                                  const engine::Time& clock) {
  std::set<CloudOperation> failing;
  std::string error;
  if (!FailingBackend::ParseOperations(options.fail, failing, error)) throw BadSetup(error);
  const std::string rulesFile = (assetsDir / kRulesFile).string();
  // Loaded for the remote backend too, so a bad rules file stops the start in either mode.
  auto rules = CloudRules::Load(rulesFile, error);
  if (!rules) throw BadSetup(error);

  std::unique_ptr<ICloudBackend> backend;
  if (!options.url.empty()) {
    if (std::string why = CheckUrl(options.url); !why.empty()) throw BadSetup(why);
    backend = std::make_unique<RemoteBackend>(options.url, dataDir / RemoteBackend::kSessionFile,
                                              options.timeoutMs);
  } else {
    const std::filesystem::path configFile = assetsDir / kRemoteConfigFile;
    std::ifstream in(configFile);
    if (!in) throw BadSetup(configFile.string() + " cannot be read");
    // Parses without exceptions and allows comments in the file; a syntax error comes back as a
    // discarded value, tested next.
    auto config = nlohmann::json::parse(in, nullptr, false, true);
    if (config.is_discarded() || !config.is_object())
      throw BadSetup(configFile.string() + " is not a JSON object");
    auto embedded =
        std::make_unique<EmbeddedBackend>(EmbeddedFile(dataDir), std::move(*rules), std::move(config));
    // Called while the pointer still has its concrete type, before it is stored as an
    // ICloudBackend.
    embedded->Prepare();
    backend = std::move(embedded);
  }
  if (!failing.empty()) backend = std::make_unique<FailingBackend>(std::move(backend), std::move(failing));
  // Wrapped last, so the delay is the outermost layer and also sits around the failing wrapper.
  if (options.latencyMs > 0)
    backend =
        std::make_unique<DelayedBackend>(std::move(backend), std::chrono::milliseconds(options.latencyMs));
  return std::make_unique<CloudServices>(std::move(backend), clock,
                                         CloudServices::Options{options.timeoutMs});
}

}  // namespace cloud
