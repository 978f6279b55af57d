/*
 * Turns HTTP requests into checked Database calls. The constructor configures the HTTP server and
 * lets Routes hang the handlers on it; Bind then has to succeed before Serve. A typical handler
 * finds the player, checks the input, calls the database and writes JSON. Authenticate, AllowRead
 * and Body write the refusal themselves when they fail, so the handler just returns. Database
 * failures travel as exceptions to one handler that answers 503. Handlers run on several threads
 * at once, so the caches they share are guarded by a mutex.
 */
#include "server/ApiServer.h"

#include <fmt/format.h>
#include <httplib.h>
#include <openssl/evp.h>

#include <charconv>
#include <chrono>
#include <iostream>
#include <mutex>
#include <set>
#include <unordered_map>

#include "cloud/rules/SecureRandom.h"
#include "server/Database.h"

namespace server {

namespace {

using nlohmann::json;

// Whole seconds since the Unix epoch. Rate-limit windows are this number divided down: 7265 s lies
// in minute 121 (/60) and in hour 2 (/3600).
int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void Reply(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

// Returns nothing, so a handler can answer and leave in one step with `return Refuse(...)`.
void Refuse(httplib::Response& res, int status, const std::string& message) {
  Reply(res, status, json{{"error", message}});
}

// The request body as an object holding only `allowed` keys (an empty body reads as {}).
std::optional<json> Body(const httplib::Request& req, httplib::Response& res,
                         std::initializer_list<const char*> allowed) {
  // With exceptions turned off, bad JSON comes back as a discarded value, so it ends as a 400 here
  // and not as a 500 in the exception handler.
  json j = req.body.empty() ? json::object() : json::parse(req.body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Refuse(res, 400, "the body is not a JSON object");
    return std::nullopt;
  }
  std::set<std::string> keys(allowed.begin(), allowed.end());
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!keys.count(it.key())) {
      Refuse(res, 400, fmt::format("unknown field \"{}\"", it.key().substr(0, 64)));
      return std::nullopt;
    }
  }
  return j;
}

// Tier and rank come from the caller because Entry holds neither. Ranks count from 0 within the
// tier; -1 stands for a rank that was not worked out, as in the answer to a score post.
json EntryJson(const Database::Entry& e, const std::string& tier, long long rank) {
  return {{"player_id", e.playerId},  {"name", e.name}, {"score", e.score}, {"rank", rank}, {"tier", tier},
          {"updated_at", e.updatedAt}};
}

}  // namespace

// Soft caches: losing any of them changes nothing but speed (and per-process read counts).
struct ApiServer::Caches {
  // Guards the three maps below. It is held for map work only, not across a database call.
  std::mutex mutex;
  // Holds only tokens the database has confirmed. Entries carry no expiry, which is right only
  // while no statement moves a token to another player or withdraws it.
  std::unordered_map<std::string, std::string> playerOfToken;  // token hash -> player id
  // The reads of one player in one minute. `window` is the minute's number; a count left from
  // another minute is stale and restarts at 0.
  struct Reads {
    int64_t window = 0;
    int count = 0;
  };
  std::unordered_map<std::string, Reads> reads;
  struct Page {
    std::chrono::steady_clock::time_point expires;
    std::string body;
  };
  std::unordered_map<std::string, Page> pages;
  // Counts the posts stored by this process; atomic because it is used without the mutex.
  // fetch_add gives the value before adding, so the 1000th post sees 999 and is the one that
  // prunes, then the 2000th, and so on.
  std::atomic<unsigned> posts{0};
  // Limit for the token and read maps. A full map is emptied as a whole, which costs one database
  // lookup per token or restarts the read counts.
  static constexpr size_t kMaxEntries = 200000;
};

ApiServer::ApiServer(ServerConfig config, Database& db)
    : config_(std::move(config)),
      db_(db),
      http_(std::make_unique<httplib::Server>()),
      caches_(std::make_unique<Caches>()) {
  // httplib calls this when it starts to listen and takes ownership of the pool it gets.
  http_->new_task_queue = [n = config_.threads] { return new httplib::ThreadPool(static_cast<size_t>(n)); };
  http_->set_payload_max_length(kMaxBody);
  // A connection holds one request thread for as long as it is kept alive, so an idle one lets go
  // of its thread after 2 s; a busy client (a load balancer) keeps its connection.
  http_->set_keep_alive_max_count(100000);
  http_->set_keep_alive_timeout(2);
  http_->set_tcp_nodelay(true);
  // Runs when a handler throws. The details go to stderr and the client gets a general message.
  // DatabaseError has its own branch so that an outage reads as 503, worth trying again, and not
  // as 500.
  http_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
    try {
      std::rethrow_exception(ep);
    } catch (const DatabaseError& e) {
      std::cerr << "[error] " << e.what() << "\n";
      Refuse(res, 503, "the database is not available; try again later");
    } catch (const std::exception& e) {
      std::cerr << "[error] " << e.what() << "\n";
      Refuse(res, 500, "the server failed");
    } catch (...) {
      Refuse(res, 500, "the server failed");
    }
  });
  // httplib calls this for error statuses, also those set by Refuse. The empty-body check keeps a
  // handler's own message and fills in one for refusals made by httplib itself, such as an
  // unmatched path or an oversized body.
  http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty()) {
      const char* what = res.status == 413   ? "the body is larger than 16 KiB"
                         : res.status == 404 ? "no such endpoint"
                                             : "the request was refused";
      Refuse(res, res.status, what);
    }
  });
  Routes();
}

// Defined here because Caches and httplib::Server are incomplete types in the header, and
// unique_ptr needs the full type to delete them.
ApiServer::~ApiServer() = default;

// Sign-in and Authenticate both have to use this same form, since the database finds a player by
// comparing the hash text exactly.
std::string ApiServer::Sha256Hex(const std::string& text) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), md, &size, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 is not available");
  return cloud::SecureRandom::ToHex(md, size);
}

bool ApiServer::Bind(int port, std::string& error) {
  // For port 0 httplib returns the number the system chose; for a fixed port it reports only
  // success, so the number is kept or becomes -1. A failure therefore ends at 0 or below in both
  // cases.
  port_ = port == 0 ? http_->bind_to_any_port(config_.listen)
                    : (http_->bind_to_port(config_.listen, port) ? port : -1);
  if (port_ <= 0) {
    error = fmt::format("cannot listen on {}:{}", config_.listen, port);
    return false;
  }
  return true;
}

// Blocks the calling thread until Stop is called from another one.
void ApiServer::Serve() { http_->listen_after_bind(); }
void ApiServer::Stop() { http_->stop(); }

// Checks the token's shape, hashes it, then looks in the cache and last in the database. The plain
// token goes no further than this method; cache and database see its hash.
std::optional<std::string> ApiServer::Authenticate(const httplib::Request& req, httplib::Response& res) {
  const std::string header = req.get_header_value("Authorization");
  static constexpr std::string_view kBearer = "Bearer ";
  std::string token = header.rfind(kBearer, 0) == 0 ? header.substr(kBearer.size()) : std::string();
  // Sign-in hands out 32 random bytes as hex, hence 64 digits. A missing header, another scheme or
  // uppercase digits are turned away here without a hash or a query; an empty token fails on its
  // length.
  bool wellFormed = token.size() == 64;
  for (char c : token) wellFormed = wellFormed && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
  if (!wellFormed) {
    Refuse(res, 401, "sign in first: the Authorization header needs \"Bearer\" and the player's token");
    return std::nullopt;
  }
  const std::string hash = Sha256Hex(token);
  {
    // The block ends the lock before the query below, so a slow database does not hold up requests
    // whose token is cached.
    std::lock_guard lock(caches_->mutex);
    auto it = caches_->playerOfToken.find(hash);
    if (it != caches_->playerOfToken.end()) return it->second;
  }
  auto player = db_.PlayerOfToken(hash);
  // An unknown token is not cached, so each further try asks the database again.
  if (!player) {
    Refuse(res, 401, "the token is not known: sign in again");
    return std::nullopt;
  }
  std::lock_guard lock(caches_->mutex);
  if (caches_->playerOfToken.size() >= Caches::kMaxEntries) caches_->playerOfToken.clear();
  caches_->playerOfToken[hash] = *player;
  return player;
}

// Counts reads per player in fixed clock minutes. With a limit of 3, the first three calls raise
// the count to 3 and the fourth is refused without being counted. Call it after Authenticate,
// which supplies the player id.
bool ApiServer::AllowRead(const std::string& playerId, httplib::Response& res) {
  const int64_t window = UnixNow() / 60;
  std::lock_guard lock(caches_->mutex);
  if (caches_->reads.size() >= Caches::kMaxEntries) caches_->reads.clear();
  auto& r = caches_->reads[playerId];
  // A new map entry starts with window 0, which differs from the current minute, so it is set up
  // here too.
  if (r.window != window) r = {window, 0};
  if (r.count >= config_.rateLimits.readsPerMinute) {
    // A full minute is the longest possible wait for the next window; it may open sooner.
    res.set_header("Retry-After", "60");
    Refuse(res, 429, "too many reads; try again in a minute");
    return false;
  }
  r.count++;
  return true;
}

void ApiServer::Routes() {
  // Both names refer into config_, and the handlers keep these references for as long as the
  // server runs. That works because an ApiServer cannot be copied or moved.
  const cloud::CloudRules& rules = config_.rules;
  const ServerConfig::RateLimits& limits = config_.rateLimits;

  http_->Get("/health", [this](const httplib::Request&, httplib::Response& res) {
    // Reachable turns a database failure into false, so an outage is answered here and does not
    // reach the exception handler.
    if (db_.Reachable())
      Reply(res, 200, {{"status", "ok"}});
    else
      Refuse(res, 503, "the database is not reachable");
  });

  http_->Post("/v1/players", [this, &limits](const httplib::Request& req, httplib::Response& res) {
    // No field is allowed, so only an empty body or {} gets through.
    if (!Body(req, res, {})) return;
    // The plain token leaves the server once, in the answer below. The database gets only its
    // hash, so a player who loses the token cannot be given it again.
    const std::string token = cloud::SecureRandom::Hex(32);
    const std::string id = cloud::SecureRandom::Hex(12);
    const auto digits = cloud::SecureRandom::Bytes(2);
    // Two random bytes give 0 to 65535, cut down to four digits: 0x27 0x15 is 10005 and becomes
    // Pilot-0005. Names can repeat; players are told apart by id.
    const std::string name = fmt::format("Pilot-{:04}", (digits[0] << 8 | digits[1]) % 10000);
    if (db_.CreatePlayer(id, Sha256Hex(token), name, req.remote_addr, UnixNow() / 60,
                         limits.signInsPerAddressPerMinute) == Database::Counted::OverLimit) {
      res.set_header("Retry-After", "60");
      return Refuse(res, 429, "too many sign-ins from this address; try again in a minute");
    }
    Reply(res, 200, {{"player_id", id}, {"token", token}, {"name", name}});
  });

  http_->Get("/v1/player", [this](const httplib::Request& req, httplib::Response& res) {
    auto player = Authenticate(req, res);
    // The order matters: reads are counted per player, so the player must be known first. The ||
    // stops at the first check that has answered, so no second answer overwrites it.
    if (!player || !AllowRead(*player, res)) return;
    auto name = db_.NameOf(*player);
    Reply(res, 200, {{"player_id", *player}, {"name", name.value_or("")}});
  });

  http_->Put("/v1/player/name", [this, &rules, &limits](const httplib::Request& req, httplib::Response& res) {
    auto player = Authenticate(req, res);
    if (!player) return;
    auto body = Body(req, res, {"name"});
    if (!body) return;
    if (!body->contains("name") || !body->at("name").is_string())
      return Refuse(res, 400, "\"name\" is not a text");
    const std::string name = body->at("name").get<std::string>();
    // Check returns the reason for a refusal, empty when the name is fine. It runs before Rename
    // so that a refused name uses up none of the hourly renames.
    if (std::string why = rules.names.Check(name); !why.empty())
      return Refuse(res, 400, "name refused: " + why);
    if (db_.Rename(*player, name, UnixNow() / 3600, limits.renamesPerHour) == Database::Counted::OverLimit) {
      res.set_header("Retry-After", "3600");
      return Refuse(res, 429, "too many renames; try again in an hour");
    }
    Reply(res, 200, {{"name", name}});
  });

  http_->Post(R"(/v1/leaderboards/([^/]+)/scores)", [this, &rules, &limits](const httplib::Request& req,
                                                                            httplib::Response& res) {
    auto player = Authenticate(req, res);
    if (!player) return;
    // Group 0 is the whole path; group 1 is the leaderboard id.
    const std::string board = req.matches[1];
    if (board != rules.leaderboardId) return Refuse(res, 404, "there is no such leaderboard");
    auto body = Body(req, res, {"score", "post_id", "sent_at"});
    if (!body) return;
    const json& b = *body;
    if (!b.contains("score") || !b.at("score").is_number())
      return Refuse(res, 400, "\"score\" is not a number");
    const double score = b.at("score").get<double>();
    if (std::string why = rules.scores.Check(score); !why.empty())
      return Refuse(res, 400, "score refused: " + why);
    if (!b.contains("post_id") || !b.at("post_id").is_string() ||
        !cloud::PostRules::IsPostId(b.at("post_id").get<std::string>()))
      return Refuse(res, 400, "\"post_id\" is not 32 lowercase hex digits");
    if (!b.contains("sent_at") || !b.at("sent_at").is_number_integer())
      return Refuse(res, 400, "\"sent_at\" is not a whole number of seconds");
    const int64_t now = UnixNow();
    // Post ids are remembered for a limited time only. The check on sent_at has to refuse a repeat
    // whose id may already be forgotten, so RememberFor must cover the whole span that this check
    // accepts.
    if (std::string why = rules.posts.CheckSentAt(b.at("sent_at").get<int64_t>(), now); !why.empty())
      return Refuse(res, 400, "post refused: " + why);
    Database::Entry entry;
    // The cast to long long drops any fraction, so 12.9 would be stored as 12.
    const auto outcome =
        db_.PostScore(board, *player, static_cast<long long>(score), b.at("post_id").get<std::string>(),
                      now / 60, limits.postsPerMinute, entry);
    if (outcome == Database::PostOutcome::OverLimit) {
      res.set_header("Retry-After", "60");
      return Refuse(res, 429, "too many posts; try again in a minute");
    }
    // Tells a client that sent the same post again, perhaps after losing the answer, that this id
    // is already stored.
    if (outcome == Database::PostOutcome::Replayed)
      return Refuse(res, 409, "this post_id was already posted");
    if (caches_->posts.fetch_add(1) % 1000 == 999) db_.Prune(rules.posts.RememberFor(), now - 2 * 3600);
    // `entry` is the player's best score, not always the one just sent: with 900 stored, a post of
    // 700 is answered with 900 and its tier.
    Reply(res, 200, EntryJson(entry, rules.tiers.TierOf(static_cast<double>(entry.score)), -1));
  });

  http_->Get(R"(/v1/leaderboards/([^/]+)/scores/me)", [this, &rules](const httplib::Request& req,
                                                                     httplib::Response& res) {
    auto player = Authenticate(req, res);
    if (!player || !AllowRead(*player, res)) return;
    const std::string board = req.matches[1];
    if (board != rules.leaderboardId) return Refuse(res, 404, "there is no such leaderboard");
    auto entry = db_.EntryOf(board, *player);
    if (!entry) return Refuse(res, 404, "the player has no score yet");
    const std::string& tier = rules.tiers.TierOf(static_cast<double>(entry->score));
    auto range = rules.tiers.RangeOf(tier);
    // Tier ranges include their low end and exclude their high end. A tier without a high end gets
    // the largest long long, so that one query serves both kinds.
    const long long high = range && range->high ? *range->high : std::numeric_limits<long long>::max();
    const long long rank = db_.RankIn(board, entry->score, entry->seq, range ? range->low : 0, high);
    Reply(res, 200, EntryJson(*entry, tier, rank));
  });

  http_->Get(R"(/v1/leaderboards/([^/]+)/tiers/([^/]+)/scores)",
             [this, &rules](const httplib::Request& req, httplib::Response& res) {
               auto player = Authenticate(req, res);
               if (!player || !AllowRead(*player, res)) return;
               const std::string board = req.matches[1];
               const std::string tier = req.matches[2];
               if (board != rules.leaderboardId) return Refuse(res, 404, "there is no such leaderboard");
               auto range = rules.tiers.RangeOf(tier);
               if (!range) return Refuse(res, 404, "there is no such tier");
               long long limit = 0;
               const std::string text = req.get_param_value("limit");
               // from_chars stops at the first character that does not fit, so "10x" leaves ptr
               // short of the end and is refused. A number too large for long long is refused
               // through ec.
               auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), limit);
               if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
                 return Refuse(res, 400, "limit is not a whole number");
               if (std::string why = rules.CheckLimit(limit); !why.empty()) return Refuse(res, 400, why);
               // The number is written out again from its parsed value, so limit=010 and limit=10
               // share one page. The board is not in the key because only one leaderboard gets
               // this far; serving a second one would need it here.
               const std::string key = tier + "\n" + std::to_string(limit);
               // A steady clock keeps page expiry independent of changes to the system time.
               const auto now = std::chrono::steady_clock::now();
               {
                 // The lock is gone again during the queries below, so several requests that miss
                 // together may each build the page; the last one stored stays.
                 std::lock_guard lock(caches_->mutex);
                 auto it = caches_->pages.find(key);
                 if (it != caches_->pages.end() && it->second.expires > now) {
                   res.status = 200;
                   res.set_content(it->second.body, "application/json");
                   return;
                 }
               }
               const long long high = range->high ? *range->high : std::numeric_limits<long long>::max();
               long long total = 0;
               auto rows = db_.Page(board, range->low, high, static_cast<int>(limit), total);
               json results = json::array();
               // A page starts at the top of its tier, so the row index is the rank, counted from
               // 0 just as RankIn does.
               for (size_t i = 0; i < rows.size(); ++i)
                 results.push_back(EntryJson(rows[i], tier, static_cast<long long>(i)));
               const std::string body =
                   json{{"offset", 0}, {"limit", limit}, {"total", total}, {"results", results}}.dump();
               {
                 std::lock_guard lock(caches_->mutex);
                 // Expiry runs from the time taken before the queries, so a slow query shortens
                 // the page's life and does not make it staler.
                 caches_->pages[key] = {now + std::chrono::milliseconds(config_.pageCacheMs), body};
               }
               res.status = 200;
               res.set_content(body, "application/json");
             });

  http_->Put("/v1/analytics/collection", [this](const httplib::Request& req, httplib::Response& res) {
    auto player = Authenticate(req, res);
    if (!player) return;
    auto body = Body(req, res, {"collecting"});
    if (!body) return;
    if (!body->contains("collecting") || !body->at("collecting").is_boolean())
      return Refuse(res, 400, "\"collecting\" is not true or false");
    // New players start with collecting off, so their events are not stored until this is set to
    // true.
    db_.SetCollecting(*player, body->at("collecting").get<bool>());
    Reply(res, 200, {{"collecting", body->at("collecting")}});
  });

  http_->Post("/v1/analytics/events", [this](const httplib::Request& req, httplib::Response& res) {
    auto player = Authenticate(req, res);
    if (!player) return;
    auto body = Body(req, res, {"events"});
    if (!body) return;
    if (!body->contains("events") || !body->at("events").is_array() || body->at("events").empty() ||
        body->at("events").size() > 100)
      return Refuse(res, 400, "\"events\" is not a list of 1 to 100 events");
    // Rows are gathered first and stored after the loop, so one bad event refuses the whole list
    // and leaves nothing half stored.
    std::vector<Database::EventRow> rows;
    for (const json& e : body->at("events")) {
      if (!e.is_object()) return Refuse(res, 400, "an event is not a JSON object");
      for (auto it = e.begin(); it != e.end(); ++it)
        if (it.key() != "name" && it.key() != "parameters")
          return Refuse(res, 400, fmt::format("unknown event field \"{}\"", it.key().substr(0, 64)));
      if (!e.contains("name") || !e.at("name").is_string() || e.at("name").get<std::string>().empty() ||
          e.at("name").get<std::string>().size() > 100)
        return Refuse(res, 400, "an event's \"name\" is not a text of 1 to 100 characters");
      // Missing parameters read as {}, but an explicit null is not an object and is refused.
      // Values must be flat: a nested list or object is refused below.
      json params = e.value("parameters", json::object());
      if (!params.is_object()) return Refuse(res, 400, "an event's \"parameters\" is not a JSON object");
      for (auto it = params.begin(); it != params.end(); ++it)
        if (!it.value().is_number() && !it.value().is_string())
          return Refuse(res, 400, "an event parameter is not a number or a text");
      rows.push_back({e.at("name").get<std::string>(), params.dump()});
    }
    // "stored" is 0, still with status 200, when the player's collecting is off.
    Reply(res, 200, {{"stored", db_.RecordEvents(*player, rows)}});
  });

  http_->Delete("/v1/analytics/events", [this](const httplib::Request& req, httplib::Response& res) {
    auto player = Authenticate(req, res);
    if (!player) return;
    Reply(res, 200, {{"deleted", db_.DeleteEvents(*player)}});
  });

  http_->Post("/v1/config", [this](const httplib::Request& req, httplib::Response& res) {
    auto player = Authenticate(req, res);
    if (!player || !AllowRead(*player, res)) return;
    // Only the two field names are checked; their values are not used, and each player gets the
    // same config.
    auto body = Body(req, res, {"user_attributes", "app_attributes"});
    if (!body) return;
    Reply(res, 200, {{"config", config_.remoteConfig}});
  });
}

}  // namespace server
