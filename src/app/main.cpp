// nebula-ferry: the game, its headless runner and the tester's commands.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/StoreCommand.h"
#include "cloud/CloudSetup.h"
#include "cloud/EmbeddedBackend.h"
#include "engine/core/Log.h"
#include "engine/core/VersionInfo.h"

namespace {

// Checks of the numeric options, run on the text before CLI11 converts it. NaN and infinities are
// refused outright (a NaN frame time would stop game time), and the range is stated the way a
// person writes it (`what`), not as the bounds of the C++ type.
CLI::Validator FiniteNumber(double low, double high, const std::string& what) {
  // CLI11 takes an empty string as accepted and anything else as the error text. The lambda copies
  // its captures because it runs during parsing, after this function has returned.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double v = 0;
        // from_chars does not accept a leading plus, so it is stepped over: +0.5 is read as 0.5.
        const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(begin, end, v);
        // The ptr test refuses trailing text such as 0.5s. NaN needs isfinite, because it compares
        // false with both bounds and would pass the range test.
        if (ec != std::errc() || ptr != end || !std::isfinite(v) || v < low || v > high)
          return "\"" + text + "\" is not " + what;
        return {};
      },
      what);
}

CLI::Validator WholeNumber(long long low, long long high, const std::string& what) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        long long v = 0;
        const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(begin, end, v);
        // Parsing stops at the first character that is not a digit, so 2.5 and 1e3 are refused for
        // the text left over; a number too big for long long sets ec.
        if (ec != std::errc() || ptr != end || v < low || v > high) return "\"" + text + "\" is not " + what;
        return {};
      },
      what);
}

}  // namespace

int main(int argc, char** argv) {
  app::AppOptions opt;
  CLI::App cli{"Nebula Ferry: fly the passenger ship through the nebula.", "nebula-ferry"};
  cli.set_version_flag("--version", "Nebula Ferry " + engine::VersionInfo::Standard());
  // Lets options of the main program follow a subcommand, as in store dump --data-dir DIR.
  // Subcommands copy this setting when they are added, so it has to come before them.
  cli.fallthrough();

  cli.add_flag("--headless", opt.headless, "No window: null rendering and audio, fixed frame time");
  cli.add_flag("--audio", opt.audio,
               "With --headless: keep SDL's audio device (SDL_AUDIODRIVER=disk writes it to a file) and pace "
               "frames to the wall clock, so the sound runs in game time");
  // The each callback runs only when the option is on the command line, so fixedDtGiven tells an
  // explicit 1/60 from the default.
  cli.add_option("--fixed-dt", opt.fixedDt,
                 "Seconds per frame in headless runs (default 1/60); given with a window, game time "
                 "advances by it each frame too, so a script plays the same as headless")
      ->check(FiniteNumber(0.0001, 1.0, "a number of seconds from 0.0001 to 1"))
      ->each([&](const std::string&) { opt.fixedDtGiven = true; });
  cli.add_option("--data-dir", opt.dataDir, "Folder for saves (default: the player's data folder)");
  // The upper bound is that of uint32_t; seedGiven separates an explicit --seed 1 from the default
  // 1.
  cli.add_option("--seed", opt.seed, "Seed of the random source")
      ->check(WholeNumber(0, std::numeric_limits<uint32_t>::max(), "a whole number from 0 to 4294967295"))
      ->each([&](const std::string&) { opt.seedGiven = true; });
  // The default of -1 is not checked, and typing it is refused: no limit means leaving the option
  // out.
  cli.add_option("--frames", opt.frames, "Stop after this many frames")
      ->check(WholeNumber(0, std::numeric_limits<long long>::max(), "a whole number, 0 or more"));
  cli.add_option("--scene", opt.scene, "Start in this scene instead of the first one");
  cli.add_option("--wave", opt.wave,
                 "With --scene LEVEL: start the level at this wave (its name, or its number from 1)");
  cli.add_option("--script", opt.script, "Run this play script (JSON)");
  cli.add_option("--log-level", opt.logLevel, "debug, info, warning or error")
      ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
  bool windowed = false;
  auto* fs = cli.add_flag("--fullscreen", opt.fullscreen, "Start in fullscreen");
  // Giving both flags is a parse error, which exits with 2.
  cli.add_flag("--windowed", windowed, "Start in a window (the default)")->excludes(fs);
  cli.add_option("--renderer", opt.renderer, "auto, software, opengl or opengles2")
      ->check(CLI::IsMember({"auto", "software", "opengl", "opengles2"}));
  cli.add_option("--screenshot", opt.screenshotDir, "Write PNG screenshots of the window into this folder");
  // The lowest accepted value is 1, so a 0 in opt can only mean that the option was not given.
  cli.add_option("--screenshot-every", opt.screenshotEvery, "With --screenshot: one every N frames")
      ->check(WholeNumber(1, std::numeric_limits<int>::max(), "a whole number from 1 to 2147483647"));
  cli.add_flag("--touch", opt.touch, "Steer with the touch controller; the mouse acts as the finger");
  cli.add_option("--assets", opt.assetsDir, "Folder of the game's assets");
  cli.add_option("--cloud", opt.cloudUrl,
                 "Use the cloud server at this address (https://, or http:// to a loopback address) "
                 "instead of the embedded services");
  cli.add_option("--cloud-timeout", opt.cloudTimeoutMs,
                 "Milliseconds a cloud call may take before it counts as failed (default 5000)")
      ->check(WholeNumber(1, 600000, "a whole number of milliseconds from 1 to 600000"));
  cli.add_option(
      "--cloud-fail", opt.cloudFail,
      "Make these cloud operations fail, comma-separated: initialize, sign-in, name-get, name-set, "
      "score-post, score-get, page-get, collection-start, collection-stop, events, data-delete, "
      "config-fetch");
  cli.add_option("--cloud-latency", opt.cloudLatencyMs, "Milliseconds added to every cloud call")
      ->check(WholeNumber(0, 600000, "a whole number of milliseconds from 0 to 600000"));

  auto* store = cli.add_subcommand("store", "Read or change the saved values (for testers)");
  // Exactly one of the commands below must follow; store alone is a parse error.
  store->require_subcommand(1);
  auto* dump = store->add_subcommand("dump", "Print every key as key<TAB>int|float<TAB>value");
  // get and set bind the same key variable, which works because only one of them can be parsed in
  // a run.
  std::string key, type, value;
  auto* get = store->add_subcommand("get", "Print one value");
  get->add_option("KEY", key)->required();
  auto* set = store->add_subcommand("set", "Set one value");
  set->add_option("KEY", key)->required();
  set->add_option("TYPE", type, "int or float")->required();
  set->add_option("VALUE", value)->required();
  auto* erase = store->add_subcommand("erase", "Erase every saved value");

  auto* cloudCmd = cli.add_subcommand("cloud", "Read the embedded cloud services' data (for testers)");
  cloudCmd->require_subcommand(1);
  auto* cloudDump = cloudCmd->add_subcommand(
      "dump", "Print the players, sessions, scores, events and config tables, sorted, tab-separated");

  auto* check =
      cli.add_subcommand("check-assets", "Load every scene, prefab and sprite and report load errors");
  std::string levelName;
  // --wave belongs to the main program but may stand after LEVEL, thanks to the fallthrough
  // setting.
  auto* expand = cli.add_subcommand(
      "expand-level", "Print the scene a level file expands into (with --wave: from that wave)");
  expand->add_option("LEVEL", levelName, "the level's name, e.g. Level-1")->required();
  auto* report = cli.add_subcommand("report", "Reports on the game settings");
  report->require_subcommand(1);
  auto* income = report->add_subcommand("income", "Total income of the standard levels");
  auto* cost = report->add_subcommand("cost", "Total price of every upgrade");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version requests arrive here as well: exit prints them and returns 0. CLI11's
    // various error codes all become 2.
    return cli.exit(e) == 0 ? 0 : 2;
  }

  engine::LogLevel level;
  // The result needs no check: the text is the default info or one of the four names IsMember let
  // through.
  engine::Log::ParseLevel(opt.logLevel, level);
  engine::Log::SetLevel(level);

  try {
    // The commands are handled before an App object is created here, and each returns its own exit
    // code. They sit inside the try because opening the store may throw, which ends in exit code
    // 1.
    if (store->parsed()) {
      auto file = app::App::StoreFile(opt);
      if (dump->parsed()) return app::StoreCommand::Dump(file, std::cout);
      if (get->parsed()) return app::StoreCommand::Get(file, key, std::cout, std::cerr);
      if (set->parsed()) return app::StoreCommand::Set(file, key, type, value, std::cerr);
      if (erase->parsed()) return app::StoreCommand::Erase(file, std::cout);
    }
    // Whatever nonzero result the dump gives is folded into 2.
    if (cloudDump->parsed())
      return cloud::EmbeddedBackend::Dump(cloud::CloudSetup::EmbeddedFile(app::App::DataDir(opt)), std::cout,
                                          std::cerr) == 0
                 ? 0
                 : 2;
    if (check->parsed()) return app::App::CheckAssets(opt);
    if (expand->parsed()) return app::App::ExpandLevel(opt, levelName);
    // report requires exactly one subcommand, so if it is not income it is cost.
    if (report->parsed()) return app::App::Report(opt, income->parsed() ? "income" : "cost");
    (void)cost;
    // Built inside the try so that an exception from the constructor is logged and turned into an
    // exit code, like one from Run.
    app::App game(opt);
    return game.Run();
  } catch (const app::App::BadInput& e) {
    // BadInput is a std::runtime_error, so this handler has to stand before the one for
    // std::exception, or bad files would exit with 1.
    engine::Log::Error("{}", e.what());
    return 2;
  } catch (const std::exception& e) {
    engine::Log::Error("{}", e.what());
    return 1;
  }
}
