#pragma once
// Where bearer tokens may travel: plain HTTP only to this machine. The server listens on loopback
// only (a TLS proxy goes in front of it); the game accepts https:// anywhere and http:// only to a
// loopback host.
#include <string>

namespace cloud {

class NetworkRules {
public:
  // 127.0.0.0/8, ::1 or "localhost" (brackets around an IPv6 address are allowed).
  static bool IsLoopback(std::string host);
  // Empty when `url` may carry tokens, else the reason. Accepts scheme://host[:port] only.
  static std::string CheckServerUrl(const std::string& url);
};

}  // namespace cloud
