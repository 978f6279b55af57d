#pragma once
// Anonymous sign-in and the player's display name. The service keeps the sign-in between runs:
// after initialisation IsSignedIn() tells whether an earlier run's player is back.
#include <string>

#include "cloud/CloudResult.h"
#include "engine/tasks/Task.h"

namespace cloud {

class IAuthentication {
public:
  virtual ~IAuthentication() = default;
  virtual bool IsSignedIn() const = 0;
  virtual const std::string& PlayerId() const = 0;
  // Completes with the new player's id.
  virtual engine::ValueTask<CloudResult<std::string>> SignInAnonymouslyAsync() = 0;
  virtual engine::ValueTask<CloudResult<std::string>> GetPlayerNameAsync() = 0;
  // The service validates the name (3-20 of A-Z a-z 0-9 space - _ .) and completes with the name
  // it stored; a refused name is an InvalidArgument error.
  virtual engine::ValueTask<CloudResult<std::string>> UpdatePlayerNameAsync(std::string name) = 0;
};

}  // namespace cloud
