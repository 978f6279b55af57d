// server-load: how much nebula-ferry-server holds on this machine, against a throwaway
// PostgreSQL cluster with its durable defaults (fsync and synchronous commit on), all on loopback.
//
// It signs in 10,000 players, then runs three phases (score posts, tier page reads, a mix of one
// post to four reads), each for 30 s or 100,000 requests, whichever ends first: first against one
// server, then against two servers over the same database, the client threads alternating between
// them as a load balancer would. For each phase it prints the rate, p50 and p99 latency and the
// number of failed requests; then the goals (posts >= 2,000/s, reads >= 10,000/s with p99 < 20 ms,
// two servers >= 1.7x one) with the figures measured.
//
// Options: --seconds S (phase length, default 30), --requests N (phase cap, default 100000),
// --players N (default 10000), --clients N (client threads, default 48), --server-threads N (each
// server's request threads, default 64: a kept-alive connection holds one thread).
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "PgCluster.h"
#include "cloud/rules/SecureRandom.h"

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
  // A phase stops at the time limit or at the request cap, whichever comes first.
  double seconds = 30;
  long requests = 100000;
  int players = 10000;
  // Each client thread keeps one connection open, and in the one-server round all of them go to
  // the same server, so this should not exceed serverThreads.
  int clients = 48;
  int serverThreads = 64;  // one per kept-alive connection (a request thread serves one connection)
};

// done counts every request that was answered or gave up, failed ones included, and rate and the
// percentiles are taken over the same set. The zero defaults are also what main's find returns for
// a phase that did not run.
struct PhaseResult {
  std::string name;
  int servers = 1;
  double rate = 0;
  double p50 = 0, p99 = 0;  // ms
  long done = 0, failed = 0;
};

enum class Kind { Post, Read, Mix };

// Builds the configuration shared by the migration and both servers. No port is given here; main
// asks each process for its own.
std::string Config(int threads) {
  // max_score equals the top of the score range RunPhase draws from, so no post exceeds it. The
  // tier ids are the ones it reads, Tier1 to Tier3; keep both in step.
  json rules = {{"leaderboard",
                 {{"id", "Star_Leaderboards"},
                  {"max_score", 3600},
                  {"tiers",
                   {{{"id", "Tier1"}, {"min", 0}},
                    {{"id", "Tier2"}, {"min", 1000}},
                    {{"id", "Tier3"}, {"min", 2500}}}}}}};
  // All clients come from the loopback address, and the limits are set far above what a run can
  // send, so that the figures show the server's work and not its throttling.
  json c = {{"listen", "127.0.0.1"},
            {"threads", threads},
            {"rules", rules},
            {"rate_limits",
             {{"sign_ins_per_address_per_minute", 10000000},
              {"posts_per_minute", 10000000},
              {"renames_per_hour", 10000000},
              {"reads_per_minute", 10000000}}},
            {"page_cache_ms", 1000}};
  return c.dump();
}

// Wall-clock time in whole seconds, for the sent_at of a post; durations are measured with the
// steady Clock instead.
int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Signs players in from several threads and returns one token per player. The vector is sized up
// front and each index is handed out once, so the threads write to separate slots without a lock.
// A failed sign-in leaves its slot empty.
std::vector<std::string> SignIn(const std::vector<int>& ports, int players, int clients) {
  std::vector<std::string> tokens(static_cast<size_t>(players));
  std::atomic<int> next{0};
  std::atomic<int> failed{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < clients; ++t) {
    threads.emplace_back([&, t] {
      httplib::Client c("127.0.0.1", ports[static_cast<size_t>(t) % ports.size()]);
      c.set_tcp_nodelay(true);
      c.set_keep_alive(true);
      // Each thread draws one index past the end before it stops, so with 10,000 players and 48
      // clients the counter ends at 10,048.
      for (int i; (i = next.fetch_add(1)) < players;) {
        auto r = c.Post("/v1/players", "{}", "application/json");
        if (!r || r->status != 200) {
          failed++;
          continue;
        }
        tokens[static_cast<size_t>(i)] = json::parse(r->body)["token"];
      }
    });
  }
  for (auto& t : threads) t.join();
  if (failed) std::fprintf(stderr, "%d sign-ins failed\n", failed.load());
  return tokens;
}

// Runs one kind of load from o.clients threads, waits for them all, then merges and sorts their
// latencies for the percentiles. tokens must not be empty, or the index range below would wrap
// around; main ensures this by refusing a player count of zero.
PhaseResult RunPhase(const std::string& name, Kind kind, const std::vector<int>& ports,
                     const std::vector<std::string>& tokens, const Options& o) {
  std::atomic<long> issued{0};
  std::atomic<long> failed{0};
  const auto start = Clock::now();
  const auto end =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
  // One list per thread, so that recording a latency needs no lock and does not disturb the
  // timing.
  std::vector<std::vector<float>> latencies(static_cast<size_t>(o.clients));
  std::vector<std::thread> threads;
  for (int t = 0; t < o.clients; ++t) {
    threads.emplace_back([&, t] {
      httplib::Client c("127.0.0.1", ports[static_cast<size_t>(t) % ports.size()]);  // alternating servers
      // Turns off Nagle's algorithm, which could hold back small requests and show up as latency.
      c.set_tcp_nodelay(true);
      c.set_keep_alive(true);
      // A stalled server becomes a failed request after 10 seconds without data instead of
      // blocking the join.
      c.set_read_timeout(10, 0);
      // Seeded by thread number, so every phase starts from the same random sequences: thread 0
      // from 1, thread 1 from 7920.
      std::mt19937 rng(static_cast<unsigned>(t) * 7919u + 1u);
      std::uniform_int_distribution<size_t> player(0, tokens.size() - 1);
      std::uniform_int_distribution<int> score(0, 3600), tier(1, 3), mix(0, 4);
      auto& lat = latencies[static_cast<size_t>(t)];
      // An even share plus some slack, 2,083 + 16 by default; a faster thread may take more and
      // the vector then grows.
      lat.reserve(static_cast<size_t>(o.requests / o.clients + 16));
      // The clock is tested first, so no request is claimed after the deadline. A claimed one
      // still runs to its end, which is why the elapsed time is measured below and not taken from
      // o.seconds.
      while (Clock::now() < end && issued.fetch_add(1) < o.requests) {
        const std::string& token = tokens[player(rng)];
        httplib::Headers h{{"Authorization", "Bearer " + token}};
        // mix yields 0 to 4, so one request in five is a post, the one to four of the mixed phase.
        const bool post = kind == Kind::Post || (kind == Kind::Mix && mix(rng) == 0);
        const auto t0 = Clock::now();
        httplib::Result r = post ? c.Post("/v1/leaderboards/Star_Leaderboards/scores", h,
                                          json{{"score", score(rng)},
                                               {"post_id", cloud::SecureRandom::Hex(16)},
                                               {"sent_at", UnixNow()}}
                                              .dump(),
                                          "application/json")
                                 : c.Get(("/v1/leaderboards/Star_Leaderboards/tiers/Tier" +
                                          std::to_string(tier(rng)) + "/scores?limit=500")
                                             .c_str(),
                                         h);
        const auto t1 = Clock::now();
        // An empty result means no response came back, for example a refused connection or a
        // timeout; it has to be tested before the status is read.
        if (!r || r->status != 200) {
          // Counts every failure but prints only the first three of a phase; the atomic increment
          // gives each failure its own number across threads.
          if (failed++ < 3)
            std::fprintf(stderr, "failed request: %s\n",
                         r ? (std::to_string(r->status) + " " + r->body).c_str()
                           : httplib::to_string(r.error()).c_str());
        }
        lat.push_back(std::chrono::duration<float, std::milli>(t1 - t0).count());
      }
    });
  }
  for (auto& th : threads) th.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<float> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  PhaseResult r;
  r.name = name;
  r.servers = static_cast<int>(ports.size());
  r.done = static_cast<long>(all.size());
  r.failed = failed.load();
  r.rate = static_cast<double>(all.size()) / elapsed;
  if (!all.empty()) {
    // Index into the sorted list: with 100,000 latencies p50 is element 50,000 and p99 element
    // 99,000, counted from zero.
    r.p50 = all[all.size() / 2];
    r.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  }
  std::printf("%-6s servers=%d requests=%ld failed=%ld rate=%.0f/s p50=%.2fms p99=%.2fms\n", r.name.c_str(),
              r.servers, r.done, r.failed, r.rate, r.p50, r.p99);
  // Shows each phase as it ends, even when the output goes to a pipe or file.
  std::fflush(stdout);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  // Reads options in pairs, so a last argument without a value is not looked at, and unknown words
  // are passed over.
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--seconds"))
      o.seconds = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--requests"))
      o.requests = std::atol(argv[++i]);
    else if (!std::strcmp(argv[i], "--players"))
      o.players = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--clients"))
      o.clients = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--server-threads"))
      o.serverThreads = std::atoi(argv[++i]);
  }
  // Also catches values that are no numbers, since atoi and its relatives return 0 for them:
  // "--clients abc" ends here.
  if (o.seconds <= 0 || o.requests <= 0 || o.players <= 0 || o.clients <= 0 || o.serverThreads <= 0) {
    std::fprintf(stderr,
                 "server-load: --seconds, --requests, --players, --clients and --server-threads take "
                 "positive numbers\n");
    return 2;
  }
  try {
    // Declared before the servers, so it is destroyed after them and the database outlives its
    // users.
    pgtest::PgCluster cluster(pgtest::PgCluster::Options{true, 200});
    const int threads = o.serverThreads;
    char name[] = "/tmp/nf-load-config-XXXXXX";
    // mkstemp creates the file and opens it; the descriptor is closed because the next line writes
    // by name. That stream is a temporary, so the text is flushed before migrate reads it.
    close(mkstemp(name));
    std::ofstream(name) << Config(threads);
    std::string out;
    // Runs before any server starts, so both find the schema in place.
    if (pgtest::RunTool(NF_SERVER_BINARY, {"migrate", "--config", name}, cluster.Url(), out) != 0) {
      std::fprintf(stderr, "migrate failed:\n%s\n", out.c_str());
      return 1;
    }
    std::printf(
        "== server-load: PostgreSQL with durable defaults on loopback, %d server threads, %d client threads, "
        "phases of %.0f s or %ld requests ==\n",
        threads, o.clients, o.seconds, o.requests);
    std::vector<PhaseResult> results;
    {
      pgtest::ServerProcess a(NF_SERVER_BINARY, name, cluster.Url());
      const auto t0 = Clock::now();
      // Signed in through the first server only; the tokens are used on both, which share the
      // database.
      auto tokens = SignIn({a.Port()}, o.players, o.clients);
      std::printf("signed in %d players in %.1f s\n", o.players,
                  std::chrono::duration<double>(Clock::now() - t0).count());
      // Server a stays up for both rounds, and the second round runs on the scores the first one
      // left.
      for (int servers : {1, 2}) {
        std::unique_ptr<pgtest::ServerProcess> b;
        std::vector<int> ports{a.Port()};
        if (servers == 2) {
          b = std::make_unique<pgtest::ServerProcess>(NF_SERVER_BINARY, name, cluster.Url());
          ports.push_back(b->Port());
        }
        // Posts come first, so the reads have scores to fetch.
        results.push_back(RunPhase("posts", Kind::Post, ports, tokens, o));
        results.push_back(RunPhase("reads", Kind::Read, ports, tokens, o));
        results.push_back(RunPhase("mix", Kind::Mix, ports, tokens, o));
      }
    }
    std::remove(name);
    // Returns a copy, or an all-zero result if there is no such phase.
    auto find = [&](const char* n, int s) {
      for (const auto& r : results)
        if (r.name == n && r.servers == s) return r;
      return PhaseResult{};
    };
    const PhaseResult p1 = find("posts", 1), p2 = find("posts", 2), r1 = find("reads", 1),
                      r2 = find("reads", 2);
    auto verdict = [](bool ok) { return ok ? "met" : "NOT met"; };
    std::printf("goal: one server >= 2000 posts/s, p99 < 20 ms: %.0f/s, p99 %.2f ms (%s)\n", p1.rate, p1.p99,
                verdict(p1.rate >= 2000 && p1.p99 < 20));
    std::printf("goal: one server >= 10000 reads/s, p99 < 20 ms: %.0f/s, p99 %.2f ms (%s)\n", r1.rate, r1.p99,
                verdict(r1.rate >= 10000 && r1.p99 < 20));
    // The printed ratio divides by at least 1 so that a rate of zero does no harm, while the
    // verdict compares rates directly: 3,000 posts/s on one server call for 5,100 on two.
    std::printf("goal: two servers >= 1.7x: posts %.2fx, reads %.2fx (%s)\n",
                p2.rate / std::max(1.0, p1.rate), r2.rate / std::max(1.0, r1.rate),
                verdict(p2.rate >= 1.7 * p1.rate && r2.rate >= 1.7 * r1.rate));
    // A missed goal is only printed; the exit code is 1 for a failed setup and 2 for bad options.
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "server-load: %s\n", e.what());
    return 1;
  }
}
