// nebula-ferry-server: the cloud services for players who outgrow one machine.
//   nebula-ferry-server migrate --config FILE
//   nebula-ferry-server serve --config FILE [--port N]
// The database comes from NF_DATABASE_URL (a libpq connection string or postgresql:// URL).
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "server/ApiServer.h"
#include "server/Database.h"
#include "server/ServerConfig.h"

// Exit codes: 0 for success or a help request; 2 for a bad command line, a bad configuration or a
// missing database URL; 1 when the port cannot be bound or an exception is caught later.
int main(int argc, char** argv) {
  CLI::App cli{
      "Nebula Ferry's cloud server: sign-in, names, the star leaderboard, analytics, remote configuration",
      "nebula-ferry-server"};
  std::string configFile;
  // -1 means the option was not given, since 0 is a valid request for any free port.
  int port = -1;
  auto* migrate = cli.add_subcommand("migrate", "Bring the database's tables up to date");
  auto* serve = cli.add_subcommand("serve", "Answer the game's calls until stopped (SIGTERM or SIGINT)");
  cli.require_subcommand(1);
  for (auto* sub : {migrate, serve})
    sub->add_option("--config", configFile, "The server's JSON configuration")->required();
  serve->add_option("--port", port, "Listen on this port instead of the configuration's (0: any free port)")
      ->check(CLI::Range(0, 65535));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e) == 0 ? 0 : 2;
  }

  std::string error;
  auto config = server::ServerConfig::Load(configFile, error);
  if (!config) {
    std::cerr << "[error] " << error << "\n";
    return 2;
  }
  const char* url = std::getenv("NF_DATABASE_URL");
  if (!url || !*url) {
    std::cerr << "[error] NF_DATABASE_URL is not set: give the database as a libpq connection string\n";
    return 2;
  }
  try {
    if (migrate->parsed()) {
      auto applied = server::Database::Migrate(url);
      std::cout << "[info] Database schema at version " << server::Database::kSchemaVersion << " ("
                << applied.size() << " migration(s) applied now)\n";
      return 0;
    }
    // SIGTERM and SIGINT are taken by one thread that stops the server; request threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Threads inherit the mask of the thread that creates them, so this must come before any are
    // started. One started earlier could take SIGTERM with its default action and end the process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of killing
    // the process.
    signal(SIGPIPE, SIG_IGN);

    server::Database db(url, config->threads);
    server::ApiServer api(*config, db);
    // Bound before the stopper thread exists, so this early return leaves no unjoined thread
    // behind, which would terminate the process.
    if (!api.Bind(port >= 0 ? port : config->port, error)) {
      std::cerr << "[error] " << error << "\n";
      return 1;
    }
    std::thread stopper([&] {
      int sig = 0;
      sigwait(&stopSignals, &sig);
      api.Stop();
    });
    std::cout << "[info] Listening on " << config->listen << ":" << api.Port() << std::endl;
    api.Serve();
    // If Serve returns without a signal, the stopper is still waiting in sigwait and join would
    // hang. This signal, sent to that thread alone, wakes it.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    std::cout << "[info] Stopped" << std::endl;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "[error] " << e.what() << "\n";
    return 1;
  }
}
