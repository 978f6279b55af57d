/*
 * Decides whether a server address may be used: the URL is split by a regular expression, and a
 * plain http host must then pass IsLoopback.
 */
#include "cloud/rules/NetworkRules.h"

#include <arpa/inet.h>

#include <regex>

namespace cloud {

bool NetworkRules::IsLoopback(std::string host) {
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

std::string NetworkRules::CheckServerUrl(const std::string& url) {
  static const std::regex form(R"(^(https?)://(\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9.-]+)(:[0-9]{1,5})?/?$)");
  std::smatch m;
  if (!std::regex_match(url, m, form))
    return "\"" + url + "\" is not a server address of the form https://host[:port] or http://127.0.0.1:port";
  // For IPv6 the second group still has its brackets, which IsLoopback strips.
  if (m[1] == "http" && !IsLoopback(m[2]))
    return "\"" + url +
           "\" is plain http:// to another machine, which would send the player's token in the "
           "clear; use https://, or http:// only to a loopback address (127.0.0.1, localhost, [::1])";
  return {};
}

}  // namespace cloud
