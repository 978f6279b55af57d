#pragma once
// Who is signed in, as a backend knows it after initialisation or sign-in.
#include <string>

namespace cloud {

struct SessionState {
  bool signedIn = false;
  std::string playerId;
};

}  // namespace cloud
