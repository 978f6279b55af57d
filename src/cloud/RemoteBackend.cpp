/*
 * Turns each cloud operation into one HTTP request with a JSON body or reply, and each outcome
 * into a CloudResult. Initialize has to succeed first: it opens the SQLite file, probes the
 * server, and loads the session stored for that server and environment. The other operations,
 * sign-in and CachedConfig aside, then need a non-empty token_, which comes from that stored
 * session or from SignInAnonymously. Requests go through Call, which reports the raw status and
 * parsed body, and failed ones through ErrorOf, which picks the error code. The members are shared
 * without a lock, so calls must come one at a time.
 */
#include "cloud/RemoteBackend.h"

#include <fmt/format.h>
#include <httplib.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <cmath>

namespace cloud {

namespace {

using nlohmann::json;

// One path segment, percent-encoded: ids and tiers never change the path they are put into.
std::string Escape(const std::string& s) {
  // Unsigned bytes matter here: std::isalnum is undefined for negative values, and a signed char
  // would format wrongly. Bytes are escaped one by one, so "a/b c" becomes "a%2Fb%20c", and a
  // two-byte UTF-8 character becomes two %XX groups.
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
      out += static_cast<char>(c);
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

// A missing key falls back to the default given here, so an entry without "rank" gets 0 and one
// without "name" gets an empty name.
LeaderboardEntry EntryFromJson(const json& j) {
  LeaderboardEntry e;
  e.playerId = j.value("player_id", "");
  e.playerName = j.value("name", "");
  e.rank = j.value("rank", 0);
  e.score = j.value("score", 0.0);
  e.tier = j.value("tier", "");
  e.updatedTime = j.value("updated_at", "");
  return e;
}

}  // namespace

// The session and configuration cache file; every value is bound, never spliced into SQL.
struct RemoteBackend::Store {
  sqlite3* db = nullptr;
  std::string error;
  // SQLite usually hands out a handle even when opening fails, and that handle must be closed too;
  // closing a null one does nothing.
  ~Store() { sqlite3_close(db); }

  bool Open(const std::filesystem::path& file) {
    // Has to be read before the open below, which creates a missing file. Only a file created here
    // gets its mode set to 0600; an existing one keeps the mode it has.
    const bool existed = std::filesystem::exists(file);
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      error =
          fmt::format("{} cannot be opened: {}", file.string(), db ? sqlite3_errmsg(db) : "out of memory");
      return false;
    }
    if (!existed) chmod(file.string().c_str(), S_IRUSR | S_IWUSR);
    // Waits up to 3 seconds for a lock held by another connection to the file before a statement
    // gives up as busy.
    sqlite3_busy_timeout(db, 3000);
    char* msg = nullptr;
    const char* schema =
        "CREATE TABLE IF NOT EXISTS sessions (server TEXT NOT NULL, environment TEXT NOT NULL, player_id "
        "TEXT NOT "
        "NULL, token TEXT NOT NULL, PRIMARY KEY (server, environment));"
        "CREATE TABLE IF NOT EXISTS config_cache (server TEXT NOT NULL, environment TEXT NOT NULL, config "
        "TEXT NOT "
        "NULL, PRIMARY KEY (server, environment));";
    // The tables are created only if absent, so this runs on every open and keeps the stored rows.
    // The message SQLite allocates must be released with sqlite3_free, after it has been copied
    // into error.
    if (sqlite3_exec(db, schema, nullptr, nullptr, &msg) != SQLITE_OK) {
      error = fmt::format("{} cannot be set up: {}", file.string(), msg ? msg : sqlite3_errmsg(db));
      sqlite3_free(msg);
      return false;
    }
    return true;
  }
  // Runs `sql` with text parameters; returns the first row's text columns (empty when none).
  std::vector<std::string> Exec(const char* sql, std::initializer_list<std::string> params) {
    // Rows after the first are not read. An INSERT yields no row, so the vector is empty for it,
    // as it is for a statement that could not be prepared.
    std::vector<std::string> row;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return row;
    // SQLite numbers parameters from 1, so the first string is bound to ?1. SQLITE_TRANSIENT makes
    // SQLite take its own copy of each text.
    int i = 1;
    for (const auto& p : params)
      sqlite3_bind_text(s, i++, p.data(), static_cast<int>(p.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) == SQLITE_ROW)
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        // A NULL column becomes an empty string, which keeps the row's size equal to the number of
        // selected columns.
        const unsigned char* t = sqlite3_column_text(s, c);
        row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
      }
    // A statement left unfinalized would make sqlite3_close refuse to close the database.
    sqlite3_finalize(s);
    return row;
  }
};

// Trailing slashes are dropped because every request path starts with one. The trimmed URL is also
// part of the key in both tables, so the same server given with and without a final slash shares
// one session and one cached configuration.
RemoteBackend::RemoteBackend(std::string url, std::filesystem::path sessionFile, int timeoutMs)
    : url_(std::move(url)), sessionFile_(std::move(sessionFile)), timeoutMs_(timeoutMs) {
  while (!url_.empty() && url_.back() == '/') url_.pop_back();
}

// Defined here because the header only declares Store and httplib::Client, and unique_ptr needs
// the complete types to delete them.
RemoteBackend::~RemoteBackend() = default;

// Meant for callers that found no token: an empty environment_ means Initialize has not succeeded
// yet, otherwise sign-in is what is lacking.
CloudError RemoteBackend::NotReady() const {
  if (environment_.empty()) return {CloudErrorCode::NotInitialized, "the cloud services are not initialised"};
  return {CloudErrorCode::NotSignedIn, "no player is signed in"};
}

// Sends one request and waits for it. An answer of whatever status fills status and body; no
// answer leaves status at 0 and sets transportError. A null body is sent as empty text for Post
// and Put, and Get and Delete ignore it.
RemoteBackend::Reply RemoteBackend::Call(Method method, const std::string& path, const json* body,
                                         bool authorized) {
  Reply reply;
  // The client is made on the first call and kept, so later requests can reuse the connection.
  if (!http_) {
    http_ = std::make_unique<httplib::Client>(url_);
    // httplib takes seconds plus microseconds: 2500 ms becomes 2 s and 500000 us.
    const time_t sec = timeoutMs_ / 1000;
    const time_t usec = (timeoutMs_ % 1000) * 1000;
    http_->set_connection_timeout(sec, usec);
    http_->set_read_timeout(sec, usec);
    http_->set_write_timeout(sec, usec);
    http_->set_keep_alive(true);
    http_->set_tcp_nodelay(true);
  }
  httplib::Headers headers;
  if (authorized) headers.emplace("Authorization", "Bearer " + token_);
  // dump() throws on text that is not valid UTF-8, so callers passing free text try it themselves
  // beforehand.
  const std::string text = body ? body->dump() : std::string();
  httplib::Result r = [&] {
    switch (method) {
      case Method::Get:
        return http_->Get(path.c_str(), headers);
      case Method::Post:
        return http_->Post(path.c_str(), headers, text, "application/json");
      case Method::Put:
        return http_->Put(path.c_str(), headers, text, "application/json");
      case Method::Delete:
        return http_->Delete(path.c_str(), headers);
    }
    return http_->Get(path.c_str(), headers);
  }();
  if (!r) {
    reply.transportError = httplib::to_string(r.error());
    return reply;
  }
  reply.status = r->status;
  // With exceptions turned off, a body that is not JSON becomes a discarded value, for which
  // is_object() is false.
  reply.body = json::parse(r->body, nullptr, false);
  return reply;
}

// Builds the message from `what` and the server's own "error" text if there is one. It is also
// used for a 200 reply whose body lacks what the caller needs: that gives ServiceError and,
// without an error text, a message such as "sign-in: status 200".
CloudError RemoteBackend::ErrorOf(const Reply& reply, const std::string& what) const {
  if (reply.status == 0) {
    const bool late = reply.transportError.find("Timeout") != std::string::npos ||
                      reply.transportError.find("Read") != std::string::npos;
    return {late ? CloudErrorCode::Timeout : CloudErrorCode::Unavailable,
            fmt::format("{}: {} did not answer ({})", what, url_, reply.transportError)};
  }
  const std::string message =
      reply.body.is_object() && reply.body.contains("error") && reply.body.at("error").is_string()
          ? reply.body.at("error").get<std::string>()
          : "status " + std::to_string(reply.status);
  // Statuses not listed below, such as 500, stay ServiceError.
  CloudErrorCode code = CloudErrorCode::ServiceError;
  switch (reply.status) {
    case 400:
    case 413:
      code = CloudErrorCode::InvalidArgument;
      break;
    case 401:
      code = CloudErrorCode::Unauthorized;
      break;
    case 404:
      code = CloudErrorCode::NotFound;
      break;
    case 409:
      code = CloudErrorCode::Conflict;
      break;
    case 429:
      code = CloudErrorCode::RateLimited;
      break;
    default:
      break;
  }
  return {code, what + ": " + message};
}

CloudResult<SessionState> RemoteBackend::Initialize(const std::string& environment) {
  using R = CloudResult<SessionState>;
  if (environment.empty())
    return R::Failure(CloudErrorCode::InvalidArgument, "the environment name is empty");
  // The store is kept in store_ only once it has opened, so a failed open is tried again by the
  // next Initialize.
  if (!store_) {
    auto store = std::make_unique<Store>();
    if (!store->Open(sessionFile_)) return R::Failure(CloudErrorCode::Unavailable, store->error);
    store_ = std::move(store);
  }
  // environment_ is set only after the server has answered 200. A failed first attempt therefore
  // leaves it empty and later calls report NotInitialized; a failed later attempt leaves the
  // previous environment and session in place.
  auto health = Call(Method::Get, "/health", nullptr, false);
  if (health.status != 200) return R::Failure(ErrorOf(health, "initialize"));
  environment_ = environment;
  auto row = store_->Exec("SELECT player_id, token FROM sessions WHERE server = ?1 AND environment = ?2",
                          {url_, environment_});
  // Without a stored row both fields are cleared, so a session loaded for another environment is
  // not carried over.
  playerId_ = row.size() == 2 ? row[0] : "";
  token_ = row.size() == 2 ? row[1] : "";
  return R::Success({!playerId_.empty(), playerId_});
}

CloudResult<SessionState> RemoteBackend::SignInAnonymously() {
  using R = CloudResult<SessionState>;
  // A non-empty environment_ also implies that store_ is open, which the write below relies on.
  if (environment_.empty()) return R::Failure(NotReady());
  const json body = json::object();
  // Sent without the Authorization header, since this reply is what provides the token.
  auto reply = Call(Method::Post, "/v1/players", &body, false);
  if (reply.status != 200 || !reply.body.is_object() || !reply.body.contains("token"))
    return R::Failure(ErrorOf(reply, "sign-in"));
  playerId_ = reply.body.value("player_id", "");
  token_ = reply.body.value("token", "");
  // The primary key is (server, environment), so a new sign-in replaces the stored session for
  // that pair instead of adding a second one.
  store_->Exec(
      "INSERT INTO sessions (server, environment, player_id, token) VALUES (?1, ?2, ?3, ?4) ON CONFLICT "
      "(server, "
      "environment) DO UPDATE SET player_id = excluded.player_id, token = excluded.token",
      {url_, environment_, playerId_, token_});
  return R::Success({true, playerId_});
}

CloudResult<std::string> RemoteBackend::GetPlayerName() {
  if (token_.empty()) return CloudResult<std::string>::Failure(NotReady());
  auto reply = Call(Method::Get, "/v1/player", nullptr, true);
  if (reply.status != 200) return CloudResult<std::string>::Failure(ErrorOf(reply, "name-get"));
  return CloudResult<std::string>::Success(reply.body.value("name", ""));
}

CloudResult<std::string> RemoteBackend::UpdatePlayerName(const std::string& name) {
  if (token_.empty()) return CloudResult<std::string>::Failure(NotReady());
  json body;
  // The trial dump() turns invalid UTF-8 into an error result. Without it the same exception would
  // leave Call, which a backend must not let happen.
  try {
    body = json{{"name", name}};
    (void)body.dump();
  } catch (const json::exception&) {
    return CloudResult<std::string>::Failure(CloudErrorCode::InvalidArgument,
                                             "name-set: the name is not valid UTF-8");
  }
  auto reply = Call(Method::Put, "/v1/player/name", &body, true);
  if (reply.status != 200) return CloudResult<std::string>::Failure(ErrorOf(reply, "name-set"));
  return CloudResult<std::string>::Success(reply.body.value("name", ""));
}

CloudResult<LeaderboardEntry> RemoteBackend::AddPlayerScore(const ScorePost& post) {
  using R = CloudResult<LeaderboardEntry>;
  if (token_.empty()) return R::Failure(NotReady());
  // JSON has no NaN or infinity; the library would write null in place of the number.
  if (!std::isfinite(post.score))
    return R::Failure(CloudErrorCode::InvalidArgument, "score-post: the score is not finite");
  const json body = {{"score", post.score}, {"post_id", post.postId}, {"sent_at", post.sentAt}};
  auto reply = Call(Method::Post, "/v1/leaderboards/" + Escape(post.leaderboardId) + "/scores", &body, true);
  if (reply.status != 200) return R::Failure(ErrorOf(reply, "score-post"));
  return R::Success(EntryFromJson(reply.body));
}

CloudResult<LeaderboardEntry> RemoteBackend::GetPlayerScore(const std::string& leaderboardId) {
  using R = CloudResult<LeaderboardEntry>;
  if (token_.empty()) return R::Failure(NotReady());
  auto reply = Call(Method::Get, "/v1/leaderboards/" + Escape(leaderboardId) + "/scores/me", nullptr, true);
  if (reply.status != 200) return R::Failure(ErrorOf(reply, "score-get"));
  return R::Success(EntryFromJson(reply.body));
}

CloudResult<LeaderboardScoresPage> RemoteBackend::GetScoresByTier(const std::string& leaderboardId,
                                                                  const std::string& tier, int limit) {
  using R = CloudResult<LeaderboardScoresPage>;
  if (token_.empty()) return R::Failure(NotReady());
  auto reply = Call(Method::Get,
                    "/v1/leaderboards/" + Escape(leaderboardId) + "/tiers/" + Escape(tier) +
                        "/scores?limit=" + std::to_string(limit),
                    nullptr, true);
  if (reply.status != 200 || !reply.body.is_object()) return R::Failure(ErrorOf(reply, "page-get"));
  LeaderboardScoresPage page;
  page.offset = reply.body.value("offset", 0);
  // If the server does not repeat the limit, the requested one is reported. A missing or non-array
  // "results" gives an empty page, not an error.
  page.limit = reply.body.value("limit", limit);
  page.total = reply.body.value("total", 0);
  if (reply.body.contains("results") && reply.body.at("results").is_array())
    for (const auto& e : reply.body.at("results")) page.results.push_back(EntryFromJson(e));
  return R::Success(std::move(page));
}

CloudResult<Done> RemoteBackend::SetDataCollection(bool collecting) {
  if (token_.empty()) return CloudResult<Done>::Failure(NotReady());
  const json body = {{"collecting", collecting}};
  auto reply = Call(Method::Put, "/v1/analytics/collection", &body, true);
  if (reply.status != 200) return CloudResult<Done>::Failure(ErrorOf(reply, "collection"));
  return CloudResult<Done>::Success({});
}

CloudResult<int> RemoteBackend::RecordEvents(const std::vector<AnalyticsEvent>& events) {
  if (token_.empty()) return CloudResult<int>::Failure(NotReady());
  json list = json::array();
  // The array keeps the order of `events`.
  for (const auto& e : events) list.push_back({{"name", e.name}, {"parameters", e.ParametersJson()}});
  const json body = {{"events", list}};
  std::string ignored;
  // One text with invalid UTF-8 fails the whole batch before anything is sent.
  try {
    ignored = body.dump();
  } catch (const json::exception&) {
    return CloudResult<int>::Failure(CloudErrorCode::InvalidArgument, "events: a text is not valid UTF-8");
  }
  auto reply = Call(Method::Post, "/v1/analytics/events", &body, true);
  if (reply.status != 200) return CloudResult<int>::Failure(ErrorOf(reply, "events"));
  // The count is the server's and can differ from events.size(); it is 0 when the reply leaves it
  // out.
  return CloudResult<int>::Success(reply.body.value("stored", 0));
}

CloudResult<Done> RemoteBackend::DeleteCollectedData() {
  if (token_.empty()) return CloudResult<Done>::Failure(NotReady());
  auto reply = Call(Method::Delete, "/v1/analytics/events", nullptr, true);
  if (reply.status != 200) return CloudResult<Done>::Failure(ErrorOf(reply, "data-delete"));
  return CloudResult<Done>::Success({});
}

CloudResult<RemoteConfig> RemoteBackend::FetchConfig(const json& userAttributes, const json& appAttributes) {
  using R = CloudResult<RemoteConfig>;
  if (token_.empty()) return R::Failure(NotReady());
  // Attributes that are not an object, null for example, are sent as an empty object.
  const json body = {{"user_attributes", userAttributes.is_object() ? userAttributes : json::object()},
                     {"app_attributes", appAttributes.is_object() ? appAttributes : json::object()}};
  auto reply = Call(Method::Post, "/v1/config", &body, true);
  if (reply.status != 200 || !reply.body.is_object() || !reply.body.contains("config") ||
      !reply.body.at("config").is_object())
    return R::Failure(ErrorOf(reply, "config-fetch"));
  RemoteConfig c{reply.body.at("config"), RemoteConfig::Origin::Remote};
  // Reached only with a usable configuration, so a failed fetch leaves the cached row as it was.
  store_->Exec(
      "INSERT INTO config_cache (server, environment, config) VALUES (?1, ?2, ?3) ON CONFLICT (server, "
      "environment) "
      "DO UPDATE SET config = excluded.config",
      {url_, environment_, c.config.dump()});
  return R::Success(std::move(c));
}

// Reads the local file without contacting the server, and needs Initialize but no sign-in. Every
// early return gives the empty object with Origin::Default; the origin becomes Cached only once
// the stored text has parsed as an object.
RemoteConfig RemoteBackend::CachedConfig() {
  RemoteConfig c;
  if (!store_ || environment_.empty()) return c;
  auto row = store_->Exec("SELECT config FROM config_cache WHERE server = ?1 AND environment = ?2",
                          {url_, environment_});
  if (row.empty()) return c;
  auto j = json::parse(row[0], nullptr, false);
  if (j.is_discarded() || !j.is_object()) return c;
  c.config = std::move(j);
  c.origin = RemoteConfig::Origin::Cached;
  return c;
}

}  // namespace cloud
