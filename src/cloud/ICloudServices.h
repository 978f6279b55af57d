#pragma once
// Initialisation of the cloud services with an environment name ("production", "development").
// Every other service answers NotInitialized until this has completed.
//
// All cloud tasks resume on the main thread; their work runs on the cloud worker thread, and a
// deadline on the engine's real-time clock (--cloud-timeout) turns a call with no answer into its
// failure (Timeout), so awaiting one never blocks a frame and never waits forever.
#include <string>

#include "cloud/CloudResult.h"
#include "engine/tasks/Task.h"

namespace cloud {

class ICloudServices {
public:
  virtual ~ICloudServices() = default;
  virtual engine::ValueTask<CloudResult<Done>> InitializeAsync(std::string environment) = 0;
  virtual bool IsInitialized() const = 0;
  virtual const std::string& Environment() const = 0;
};

}  // namespace cloud
