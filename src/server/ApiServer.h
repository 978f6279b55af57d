#pragma once
// The cloud server's HTTP API (JSON in and out), over one Database. It keeps no state of its own
// but soft caches (token to player, one-second tier pages, per-process read counts), so any number
// of servers can run side by side over one database behind a load balancer.
//
//   GET    /health                                   200 once the database answers, else 503
//   POST   /v1/players                               anonymous sign-in: player id, token, name
//   GET    /v1/player                                the player's id and name
//   PUT    /v1/player/name            {name}         rename (rules shared with the game)
//   POST   /v1/leaderboards/ID/scores {score, post_id, sent_at}
//   GET    /v1/leaderboards/ID/scores/me             the player's entry, 404 when none
//   GET    /v1/leaderboards/ID/tiers/TIER/scores?limit=N
//   PUT    /v1/analytics/collection   {collecting}
//   POST   /v1/analytics/events       {events: [{name, parameters}]}
//   DELETE /v1/analytics/events                      the player's own events
//   POST   /v1/config                 {user_attributes, app_attributes}
//
// Every call but health and sign-in needs "Authorization: Bearer TOKEN"; the player is always
// the token's, never a field. Tokens are 256 random bits; the database keeps only their SHA-256.
// Bodies over 16 KiB are refused (413), unknown fields too (400); errors are {"error": "..."}.
#include <atomic>
#include <memory>
#include <string>

#include "server/ServerConfig.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

class Database;

class ApiServer {
public:
  static constexpr size_t kMaxBody = 16 * 1024;

  ApiServer(ServerConfig config, Database& db);
  ~ApiServer();
  ApiServer(const ApiServer&) = delete;
  ApiServer& operator=(const ApiServer&) = delete;

  // Binds (port 0 picks a free one), then serves until Stop(). Returns false when it cannot bind.
  bool Bind(int port, std::string& error);
  int Port() const { return port_; }
  void Serve();
  void Stop();

  static std::string Sha256Hex(const std::string& text);

private:
  struct Caches;
  void Routes();
  // The player of the request's bearer token, or nothing after answering 401.
  std::optional<std::string> Authenticate(const httplib::Request& req, httplib::Response& res);
  bool AllowRead(const std::string& playerId, httplib::Response& res);

  ServerConfig config_;
  Database& db_;
  std::unique_ptr<httplib::Server> http_;
  std::unique_ptr<Caches> caches_;
  int port_ = 0;
};

}  // namespace server
