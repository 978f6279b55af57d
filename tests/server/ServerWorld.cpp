/*
 * Builds and tears down the one world shared by the server tests. Before the first test a
 * GoogleTest environment starts the database cluster, writes the configuration file, runs the
 * migration and then starts two servers on the same file and database. This order matters, since
 * each step uses the result of the one before. A failing step leaves its message in the world, and
 * the tests check it before they run.
 */
#include "ServerWorld.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace servertest {

namespace {

using nlohmann::json;

// Null until the environment's SetUp has run and again after TearDown, so callers check the
// pointer before reading error.
World* g_world = nullptr;

}  // namespace

World* TheWorld() { return g_world; }

// Eight posts per minute can be exceeded quickly in a test, while sign-ins and reads are set high
// enough not to get in the way.
std::string TestConfig() {
  json rules = {{"leaderboard",
                 {{"id", "Star_Leaderboards"},
                  {"max_score", 3600},
                  {"tiers",
                   {{{"id", "Tier1"}, {"min", 0}},
                    {{"id", "Tier2"}, {"min", 1000}},
                    {{"id", "Tier3"}, {"min", 2500}}}}}},
                {"names", {{"min_length", 3}, {"max_length", 20}}}};
  json c = {{"listen", "127.0.0.1"},
            {"threads", 4},
            {"rules", rules},
            {"rate_limits",
             {{"sign_ins_per_address_per_minute", 100000},
              {"posts_per_minute", 8},
              {"renames_per_hour", 6},
              {"reads_per_minute", 100000}}},
            {"page_cache_ms", 0},
            {"remote_config", {{"config_version", 7}}}};
  return c.dump(2);
}

namespace {

class ServerEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    // Allocated outside the try block so that the catch has a place to put the message.
    g_world = new World;
    try {
      g_world->cluster = std::make_unique<pgtest::PgCluster>(pgtest::PgCluster::Options{});
      char name[] = "/tmp/nf-server-config-XXXXXX";
      int fd = mkstemp(name);
      close(fd);
      g_world->configFile = name;
      std::ofstream(g_world->configFile) << TestConfig();
      std::string out;
      if (pgtest::RunTool(NF_SERVER_BINARY, {"migrate", "--config", g_world->configFile},
                          g_world->cluster->Url(), out) != 0)
        throw std::runtime_error("nebula-ferry-server migrate failed:\n" + out);
      g_world->a = std::make_unique<pgtest::ServerProcess>(NF_SERVER_BINARY, g_world->configFile,
                                                           g_world->cluster->Url());
      g_world->b = std::make_unique<pgtest::ServerProcess>(NF_SERVER_BINARY, g_world->configFile,
                                                           g_world->cluster->Url());
    } catch (const std::exception& e) {
      g_world->error = e.what();
    }
  }
  void TearDown() override {
    if (!g_world) return;
    // The servers use the database, so they stop before the cluster does.
    g_world->a.reset();
    g_world->b.reset();
    g_world->cluster.reset();
    if (!g_world->configFile.empty()) std::remove(g_world->configFile.c_str());
    delete g_world;
    g_world = nullptr;
  }
};

// Initialising this constant registers the environment before main runs the tests. GoogleTest
// takes ownership and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

}  // namespace

}  // namespace servertest
