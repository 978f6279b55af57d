#pragma once
// A throwaway PostgreSQL cluster for tests and benchmarks: initdb into a fresh temp folder, a
// server on a free loopback port (TCP on 127.0.0.1 only, its socket inside the folder), stopped
// and removed when the object goes, also after a failed test. As root the PostgreSQL programs run
// as the "postgres" user (initdb refuses root). A cluster left by a run that crashed is found by
// its owner's dead pid and removed by the next one.
//
// Every failure throws std::runtime_error naming the step and the program's output, so a test
// that needs the database fails with the reason; nothing ever skips.
//
// Also here: ServerProcess, one `nebula-ferry-server serve` child on a port of its choosing.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace pgtest {

class PgCluster {
public:
  struct Options {
    bool durable = false;  // fsync and synchronous_commit as PostgreSQL ships them (benchmarks)
    int maxConnections = 100;
  };

  explicit PgCluster(Options options);
  ~PgCluster();
  PgCluster(const PgCluster&) = delete;
  PgCluster& operator=(const PgCluster&) = delete;

  // libpq connection string of the cluster's "postgres" database.
  const std::string& Url() const { return url_; }
  int Port() const { return port_; }

  // Removes clusters whose owning process is gone (left by a crashed run).
  static void RemoveAbandoned();

private:
  std::string Run(const std::string& step, const std::vector<std::string>& argv);
  void Stop();

  std::filesystem::path dir_;
  std::filesystem::path bin_;
  int port_ = 0;
  std::string url_;
  bool started_ = false;
};

class ServerProcess {
public:
  // Starts `binary serve --config configFile --port 0` with NF_DATABASE_URL = url and waits for
  // its "Listening on" line. Throws naming what it printed when it does not come up.
  ServerProcess(const std::string& binary, const std::string& configFile, const std::string& url);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  int Port() const { return port_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// Runs `binary args...` with NF_DATABASE_URL set; returns its exit code and output.
int RunTool(const std::string& binary, const std::vector<std::string>& args, const std::string& url,
            std::string& output);

// A loopback port nobody listens on right now.
int FreePort();

}  // namespace pgtest
