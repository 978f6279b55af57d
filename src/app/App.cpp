#include "app/App.h"

#include <SDL.h>

#include <fstream>
#include <iostream>
#include <optional>

#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Script.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/KeyValueStore.h"

namespace app {

namespace {

std::string DefaultDataDir() {
  char* p = SDL_GetPrefPath("Velto", "Nebula Ferry");
  std::string s = p ? p : "";
  SDL_free(p);
  return s;
}

// Reads input at the start of each frame, before any game code runs.
class InputSystem final : public engine::RuntimeSystem {
public:
  InputSystem(engine::Input& input, engine::Time& time) : input_(input), time_(time) {}
  void BeginFrame() override { input_.BeginFrame(time_.UnscaledDeltaTime()); }

private:
  engine::Input& input_;
  engine::Time& time_;
};

}  // namespace

struct App::Impl {
  AppOptions opt;
  std::unique_ptr<engine::KeyValueStore> store;
  std::unique_ptr<engine::Runtime> runtime;
  engine::Input input;
  std::unique_ptr<InputSystem> inputSystem;
  std::unique_ptr<ScriptRunner> script;
  int exitCode = 0;

  explicit Impl(AppOptions o) : opt(std::move(o)) {}

  void Setup();
  int Loop();
  bool FrameDone(long long frame);
};

App::App(AppOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
App::~App() = default;

std::filesystem::path App::DataDir(const AppOptions& o) {
  try {
    return engine::DataPaths::Resolve(o.dataDir, DefaultDataDir);
  } catch (const std::exception& e) {
    throw BadInput(e.what());
  }
}

std::filesystem::path App::StoreFile(const AppOptions& o) { return engine::DataPaths::StoreFile(DataDir(o)); }

std::filesystem::path App::AssetsDir(const AppOptions& o) {
  if (!o.assetsDir.empty()) return o.assetsDir;
  return std::filesystem::path(NF_SOURCE_DIR) / "assets";
}

int App::CheckAssets(const AppOptions&) {
  engine::Log::Error("The asset check is not available in this build");
  return 1;
}

int App::Report(const AppOptions&, const std::string& which) {
  engine::Log::Error("The {} report is not available in this build", which);
  return 1;
}

void App::Impl::Setup() {
  engine::Application::SetHeadless(opt.headless);
  if (!opt.script.empty()) {
    std::string err;
    auto s = engine::Script::Load(opt.script, err);
    if (!s) throw BadInput("Play script rejected: " + err);
    script = std::make_unique<ScriptRunner>(std::move(*s), *runtime, input, ScriptRunner::Hooks{});
  }
}

bool App::Impl::FrameDone(long long frame) {
  if (script && script->ExitCode()) {
    exitCode = *script->ExitCode();
    return true;
  }
  if (opt.frames >= 0 && frame >= opt.frames) return true;
  if (script && script->Finished() && opt.frames < 0) return true;
  return false;
}

int App::Impl::Loop() {
  long long frame = 0;
  while (!FrameDone(frame)) {
    if (script) script->BeforeFrame();
    if (script && script->ExitCode()) break;
    runtime->Step(static_cast<float>(opt.fixedDt));
    frame++;
  }
  if (script && script->ExitCode()) exitCode = *script->ExitCode();
  return exitCode;
}

int App::Run() {
  Impl& m = *impl_;
  m.store = engine::KeyValueStore::Open(StoreFile(m.opt));
  m.runtime = std::make_unique<engine::Runtime>(m.opt.seed);
  m.inputSystem = std::make_unique<InputSystem>(m.input, m.runtime->GetTime());
  m.runtime->AddSystem(m.inputSystem.get());
  m.Setup();
  if (!m.opt.headless) {
    engine::Log::Warning("This build has no window yet; running headless");
    m.opt.headless = true;
  }
  return m.Loop();
}

}  // namespace app
