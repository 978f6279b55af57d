#pragma once
// The test world of the server tests: one throwaway PostgreSQL cluster for the whole run of the
// binary, migrated once, and two servers over it (as behind a load balancer). Built by a GoogleTest
// environment before the first test; when it cannot be built, `error` says which step failed and
// every test fails with it.
#include <memory>
#include <string>

#include "PgCluster.h"

namespace servertest {

struct World {
  std::unique_ptr<pgtest::PgCluster> cluster;
  std::string configFile;
  std::unique_ptr<pgtest::ServerProcess> a, b;
  std::string error;
};

World* TheWorld();
// The servers' configuration: the shipped rules, small rate limits, no page cache.
std::string TestConfig();

}  // namespace servertest
