/*
 * Turns the parsed options into a running game, and also serves the commands that need no game
 * loop, such as checking assets or printing an expanded level. A run goes through Build, which
 * creates the engine parts in dependency order and loads the first scene, then Loop, which calls
 * RunFrame until something ends the run, then Shutdown, which takes the parts down in a fixed
 * order. Those parts live in Impl and refer to one another by plain pointers and references, so
 * both orders matter. Input the user can correct, such as a bad file or option, is thrown as
 * BadInput.
 */
#include "app/App.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <vector>

#include "app/ContainerTicker.h"
#include "app/ScriptRunner.h"
#include "app/SdlInput.h"
#include "cloud/CloudSetup.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Script.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiRenderer.h"
#include "game/core/GameBoot.h"
#include "game/core/SceneController.h"
#include "game/levels/LevelBookmark.h"
#include "game/levels/LevelSceneBuilder.h"
#include "game/levels/LevelTimeline.h"
#include "tools/AllComponents.h"
#include "tools/CheckAssets.h"

namespace app {

namespace {

// SDL returns null when it cannot provide a folder, which becomes an empty string here. The buffer
// belongs to SDL, so its text is copied before SDL_free, which accepts null.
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
  // Unscaled time is used so that input timing does not follow the game's time scale.
  void BeginFrame() override { input_.BeginFrame(time_.UnscaledDeltaTime()); }

private:
  engine::Input& input_;
  engine::Time& time_;
};

// A null world means the file is only checked, not applied.
void LoadPhysicsSettings(const std::filesystem::path& assets, engine::PhysicsWorld* world) {
  std::string err;
  auto settings = engine::PhysicsSettings::Load((assets / "settings/Physics.json").string(), err);
  if (!settings) throw App::BadInput(err);
  if (world) world->ApplySettings(*settings);
}

// The drawing falls back to one layer on a bad file; the run refuses it, as it does every bad file.
void CheckSortingLayers(const std::filesystem::path& assets) {
  const std::filesystem::path file = assets / "settings/SortingLayers.json";
  std::error_code ec;
  engine::SortingLayers layers;
  std::string err;
  // A missing file is accepted, as is one whose existence cannot be determined, since the
  // error_code overload then reports false; a file that is there but does not load stops the run.
  if (std::filesystem::exists(file, ec) && !layers.Load(file, err)) throw App::BadInput(err);
}

// How many periods a frame may end behind its deadline before pacing starts again from now.
constexpr int kMaxLatePeriods = 4;

}  // namespace

struct App::Impl {
  AppOptions opt;
  std::filesystem::path assetsDir;
  std::unique_ptr<engine::KeyValueStore> store;
  std::unique_ptr<engine::Runtime> runtime;
  engine::Input input;
  std::unique_ptr<InputSystem> inputSystem;
  std::unique_ptr<engine::AssetDatabase> assets;
  std::unique_ptr<engine::SceneLoader> loader;
  std::unique_ptr<game::LevelSceneBuilder> levels;
  // Held by value because the level builder and the services keep its address. An empty level name
  // means no bookmark was asked for.
  game::LevelBookmark bookmark;
  std::unique_ptr<engine::PhysicsWorld> physics;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::NullRenderBackend> nullBackend;
  std::unique_ptr<engine::RenderSystem> render;
  std::unique_ptr<engine::UiRenderer> ui;
  std::unique_ptr<engine::EventSystem> events;
  std::unique_ptr<engine::AnimatorSystem> animators;
  std::unique_ptr<engine::AudioMixer> mixer;
  // Without a device the mixer is pulled by frame time, so voices end as they would when heard and
  // the effects bank frees its sources.
  std::vector<float> nullMixBlock;
  // Audio frames due but not mixed yet; the fraction left after each game frame carries over to
  // the next.
  double nullMixOwed = 0;
  void MixByFrameTime(float dt);
  std::unique_ptr<game::EngineServices> services;
  std::unique_ptr<cloud::CloudServices> cloudServices;
  std::unique_ptr<engine::DiContainer> appContainer;
  std::unique_ptr<ContainerTicker> ticker;
  std::unique_ptr<SdlInput> sdlInput;
  std::unique_ptr<ScriptRunner> script;
  int exitCode = 0;
  bool quit = false;

  explicit Impl(AppOptions o) : opt(std::move(o)) {}
  // After a normal Run this is the second Shutdown, and after an exception from Build or Loop it
  // is the first, perhaps with half the members still null. Each step in Shutdown therefore has to
  // cope with parts that were never made or are already gone.
  ~Impl() { Shutdown(); }

  void Build();
  void Shutdown();
  int Loop();
  bool RunFrame(long long frame, float dt, double realNow);
  std::string Click(const std::string& path);
  std::string PressWorldObject(engine::GameObject& object);
  void MaybeScreenshot(long long frame, bool last);
};

App::App(AppOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
App::~App() = default;

std::filesystem::path App::DataDir(const AppOptions& o) {
  try {
    // Whatever goes wrong while resolving the folder is rethrown as BadInput, so callers handle it
    // like any other bad option.
    return engine::DataPaths::Resolve(o.dataDir, DefaultDataDir);
  } catch (const std::exception& e) {
    throw BadInput(e.what());
  }
}

std::filesystem::path App::StoreFile(const AppOptions& o) { return engine::DataPaths::StoreFile(DataDir(o)); }

std::filesystem::path App::AssetsDir(const AppOptions& o) {
  if (!o.assetsDir.empty()) return o.assetsDir;
  return engine::AssetDatabase::DefaultRoot();
}

int App::CheckAssets(const AppOptions& o) {
  auto& registry = engine::ComponentRegistry::Default();
  tools::RegisterAllComponents(registry);
  // Any nonzero result from the checker becomes exit code 2, the same code ExpandLevel returns for
  // bad input.
  return tools::CheckAssets(AssetsDir(o), registry, std::cout) == 0 ? 0 : 2;
}

// Writes the expanded scene as JSON to standard output and problems to the log. It needs no
// runtime or window, just the registry, the asset database and the loader.
int App::ExpandLevel(const AppOptions& o, const std::string& level) {
  auto& registry = engine::ComponentRegistry::Default();
  tools::RegisterAllComponents(registry);
  engine::AssetDatabase assets(AssetsDir(o), &registry);
  engine::SceneLoader loader(assets);
  game::LevelSceneBuilder levels(loader);
  game::LevelBookmark bookmark;
  std::string error;
  if (!o.wave.empty() && !levels.ResolveBookmark(level, o.wave, bookmark, error)) {
    engine::Log::Error("{}", error);
    return 2;
  }
  nlohmann::json scene;
  std::vector<std::string> errors;
  if (!levels.HasLevelFile(level))
    errors.push_back("there is no level file assets/" + game::LevelSceneBuilder::LevelFile(level));
  else
    levels.Expand(level, bookmark.level.empty() ? nullptr : &bookmark, scene, errors);
  for (const std::string& line : errors) engine::Log::Error("{}", line);
  // All collected errors are logged before this return, and no partial scene reaches standard
  // output.
  if (!errors.empty()) return 2;
  std::cout << scene.dump(1) << '\n';
  return 0;
}

int App::Report(const AppOptions& o, const std::string& which) {
  return game::GameBoot::Report(which, AssetsDir(o), std::cout);
}

void App::Impl::Build() {
  assetsDir = AssetsDir(opt);
  engine::Application::SetHeadless(opt.headless);
  // Touch wins when both options are given; with neither, the platform is left as it was.
  if (opt.touch)
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  else if (!opt.scene.empty())
    engine::Application::SetPlatform(engine::RuntimePlatform::Editor);

  store = engine::KeyValueStore::Open(StoreFile(opt));
  runtime = std::make_unique<engine::Runtime>(opt.seed);
  input.SetMouseSimulatesTouch(true);
  inputSystem = std::make_unique<InputSystem>(input, runtime->GetTime());
  // The runtime gets a bare pointer while Impl keeps ownership, so Shutdown removes the system
  // before the runtime goes.
  runtime->AddSystem(inputSystem.get());

  auto& registry = engine::ComponentRegistry::Default();
  tools::RegisterAllComponents(registry);
  assets = std::make_unique<engine::AssetDatabase>(assetsDir, &registry);
  loader = std::make_unique<engine::SceneLoader>(*assets);
  // The builder receives the bookmark's address while it is still empty; ResolveBookmark fills the
  // same object below, before any scene is loaded.
  levels = std::make_unique<game::LevelSceneBuilder>(*loader, &bookmark);
  if (!opt.wave.empty()) {
    std::string err;
    if (opt.scene.empty())
      throw BadInput("--wave " + opt.wave + " goes with --scene LEVEL (the level to start at that wave)");
    if (!levels->ResolveBookmark(opt.scene, opt.wave, bookmark, err)) throw BadInput(err);
    // The wave index counts from zero, so index 4 is logged as wave 5.
    engine::Log::Info("Bookmark: {} starts at wave {} \"{}\" ({} s of the level skipped)", bookmark.level,
                      bookmark.waveIndex + 1, bookmark.wave, bookmark.cutSeconds);
  }

  physics = std::make_unique<engine::PhysicsWorld>(*runtime);
  // Both settings files are checked before a window is opened, so a bad one ends the run without
  // flashing a window on screen.
  LoadPhysicsSettings(assetsDir, physics.get());
  CheckSortingLayers(assetsDir);

  // The application container exists before any scene, so scene containers can hang below it.
  appContainer = std::make_unique<engine::DiContainer>();
  ticker = std::make_unique<ContainerTicker>(*runtime, *appContainer);
  runtime->AddSystem(ticker.get());
  runtime->AddSystem(physics.get());

  // A headless run leaves window and sdlInput null; later code tests window to tell the two modes
  // apart.
  if (opt.headless) {
    nullBackend = std::make_unique<engine::NullRenderBackend>();
    render = std::make_unique<engine::RenderSystem>(*runtime, *nullBackend, assetsDir);
  } else {
    engine::WindowOptions wo;
    wo.fullscreen = opt.fullscreen;
    wo.renderer = opt.renderer;
    std::string err;
    window = engine::Window::Open(wo, err);
    if (!window) throw std::runtime_error(err);
    engine::Log::Info("Drawing with the {} renderer ({})", window->RendererName(), window->RendererReason());
    render = std::make_unique<engine::RenderSystem>(*runtime, window->Backend(), assetsDir);
    sdlInput = std::make_unique<SdlInput>(input);
  }

  // Interface: pointer events reach canvases first, then whatever collider lies under the pointer.
  events = std::make_unique<engine::EventSystem>(*runtime, input);
  engine::PhysicsWorld* world = physics.get();
  // The picker holds the physics world by raw pointer, which is why Shutdown destroys the event
  // system before the world.
  events->SetWorldPicker([world](engine::Vec2 p) -> engine::GameObject* {
    engine::Collider2D* c = world->OverlapPoint(p);
    return c ? c->GetGameObject() : nullptr;
  });
  engine::FontLibrary::Shared().SetFontFiles("", "");
  ui = std::make_unique<engine::UiRenderer>(*render);
  animators = std::make_unique<engine::AnimatorSystem>(*runtime, assetsDir);

  mixer = std::make_unique<engine::AudioMixer>();
  // A headless run without the audio option never tries a device, because the first test already
  // decides. Otherwise a device that fails to open is replaced by the null mixer, so missing sound
  // does not stop the game.
  if ((opt.headless && !opt.audio) || !mixer->Open()) mixer->OpenNull();
  engine::AudioSource::SetMixer(mixer.get());

  engine::SceneManager& scenes = runtime->Scenes();
  game::GameBoot::WireSceneLoading(*loader, scenes, *appContainer, levels.get());
  scenes.SetExistsCheck([this](std::string_view name) { return levels->Exists(name); });

  // The chosen cloud backend is bound before the installers, so the online services find it.
  try {
    // Setup errors in the cloud options count as bad input; other exceptions pass through
    // unchanged.
    cloud::CloudSetup::Options co{opt.cloudUrl, opt.cloudTimeoutMs, opt.cloudFail, opt.cloudLatencyMs};
    cloudServices = cloud::CloudSetup::Create(co, DataDir(opt), assetsDir, runtime->GetTime());
  } catch (const cloud::CloudSetup::BadSetup& e) {
    throw BadInput(e.what());
  }
  // One object answers for all five interfaces. Impl owns it, and Shutdown destroys the container
  // before it.
  appContainer->Bind<cloud::ICloudServices>().FromInstance(cloudServices.get());
  appContainer->Bind<cloud::IAuthentication>().FromInstance(cloudServices.get());
  appContainer->Bind<cloud::ILeaderboards>().FromInstance(cloudServices.get());
  appContainer->Bind<cloud::IAnalytics>().FromInstance(cloudServices.get());
  appContainer->Bind<cloud::IRemoteConfig>().FromInstance(cloudServices.get());

  services = std::make_unique<game::EngineServices>(
      game::EngineServices{*runtime, *store, input, assetsDir, opt.touch, assets.get(),
                           bookmark.level.empty() ? nullptr : &bookmark, DataDir(opt) / "music-cache"});
  try {
    game::GameBoot::InstallApplicationContainer(*appContainer, *services);
  } catch (const std::runtime_error& e) {
    throw BadInput(e.what());  // its one failure: a bad game settings or level file
  }
  appContainer->Start();

  if (!opt.script.empty()) {
    std::string err;
    auto s = engine::Script::Load(opt.script, err);
    if (!s) throw BadInput("Play script rejected: " + err);
    // The hooks that return a string use it for the error text, and an empty string means success.
    // They capture this, so the script must not outlive Impl's parts; Shutdown drops it first.
    ScriptRunner::Hooks hooks;
    hooks.click = [this](const std::string& path) { return Click(path); };
    hooks.worldToScreen = [this](engine::Vec2 w) -> std::optional<engine::Vec2> {
      // The camera is looked up on each call, because loading a scene can replace it. Without a
      // main camera there is no screen point to give.
      engine::Camera* cam = engine::Camera::Main(runtime.get());
      if (!cam) return std::nullopt;
      return cam->WorldToScreenPoint(w);
    };
    hooks.screenshot = [this](const std::string& path) {
      std::string err;
      // This path is written in the play script, so it is marked differently from the paths
      // MaybeScreenshot builds from the program's own options.
      return render->SaveScreenshot(path, err, engine::RenderBackend::PathOrigin::Untrusted) ? std::string()
                                                                                             : err;
    };
    // Without a window the fullscreen hook stays empty.
    if (window) {
      hooks.fullscreen = [this](bool on) {
        return window->SetFullscreen(on) ? std::string()
                                         : std::string("the window cannot change its fullscreen state");
      };
    }
    hooks.wave = [this](const std::string& name, std::string& waves) {
      using S = game::LevelTimeline::WaveState;
      // Translates the game's wave states into the script runner's own enum. A state added to one
      // must be added to the other and here, or it ends up as NoLevel at the bottom.
      switch (game::LevelTimeline::Query(runtime->Scenes(), name, &waves)) {
        case S::NoLevel:
          return ScriptRunner::WaveState::NoLevel;
        case S::Unknown:
          return ScriptRunner::WaveState::Unknown;
        case S::Pending:
          return ScriptRunner::WaveState::Pending;
        case S::Started:
          return ScriptRunner::WaveState::Started;
        case S::Skipped:
          return ScriptRunner::WaveState::Skipped;
      }
      return ScriptRunner::WaveState::NoLevel;
    };
    script = std::make_unique<ScriptRunner>(std::move(*s), *runtime, input, std::move(hooks));
  }

  std::string first = opt.scene.empty() ? game::GameBoot::FirstSceneName() : opt.scene;
  if (!levels->Exists(first)) {
    throw BadInput(
        opt.scene.empty()
            ? fmt::format("The first scene is missing: there is no file assets/scenes/{}.json", first)
            : fmt::format("--scene {}: there is no scene file assets/scenes/{}.json (nor a level file "
                          "assets/levels/{}.level.json)",
                          first, first, first));
  }
  // A level scene is built inside the container of "Game" (its enemies need the ship), so a level
  // opened by name comes on top of a freshly loaded "Game"; its LevelDebugger then starts it.
  const std::string companion = game::SceneController::kGameScene;
  if (game::SceneController::IsLevelSceneName(first) && levels->Exists(companion)) {
    if (!scenes.LoadScene(companion, engine::LoadSceneMode::Single))
      throw BadInput("The scene \"" + companion + "\" under the first scene \"" + first +
                     "\" could not be loaded");
    // Additive keeps "Game" loaded underneath; a Single load here would replace it.
    if (!scenes.LoadScene(first, engine::LoadSceneMode::Additive))
      throw BadInput("The first scene \"" + first + "\" could not be loaded");
    return;
  }
  if (!scenes.LoadScene(first, engine::LoadSceneMode::Single))
    throw BadInput("The first scene \"" + first + "\" could not be loaded");
}

// Takes things down from users to what they use: the script, then scenes and the container while
// physics, rendering and the mixer still exist, then the systems, and the store last. Moving a
// reset up can leave a later step with a dangling pointer.
void App::Impl::Shutdown() {
  script.reset();
  engine::SetInstantiateDefaults({}, {});
  if (runtime) runtime->Scenes().UnloadAll();
  if (appContainer) appContainer->Dispose();
  // The mixer pointer is static and would outlive this App, so it is cleared before the mixer
  // closes.
  engine::AudioSource::SetMixer(nullptr);
  if (mixer) mixer->Close();
  if (runtime) {
    // The runtime holds these as bare pointers, so they are unregistered while it and they are
    // both alive.
    if (ticker) runtime->RemoveSystem(ticker.get());
    if (physics) runtime->RemoveSystem(physics.get());
    if (inputSystem) runtime->RemoveSystem(inputSystem.get());
  }
  sdlInput.reset();
  animators.reset();
  events.reset();
  ui.reset();
  // The render system draws through the window's backend, so it has to go before the window; the
  // interface renderer, built on it, went just above.
  render.reset();
  window.reset();
  physics.reset();
  appContainer.reset();
  runtime.reset();
  cloudServices.reset();  // waits for the cloud worker's last calls (bounded by the timeout)
  store.reset();
}

// Searches the loaded scenes in order, and the first object found at the path decides the result:
// if it is inactive, a match in a later scene is not tried. Returns an empty string on success,
// otherwise the reason.
std::string App::Impl::Click(const std::string& path) {
  engine::SceneManager& sm = runtime->Scenes();
  for (size_t i = 0; i < sm.SceneCount(); ++i) {
    engine::GameObject* o = sm.SceneAt(i)->Find(path);
    if (!o) continue;
    if (!o->ActiveInHierarchy()) return "\"" + path + "\" is inactive";
    auto* button = o->GetComponent<engine::Button>();
    // An object that has both a button and a collider is pressed as a button; the collider counts
    // only when there is no button.
    if (!button && o->GetComponent<engine::Collider2D>()) return PressWorldObject(*o);
    if (!button) return "\"" + path + "\" is not a button or a world object with a collider";
    if (!button->IsInteractable()) return "\"" + path + "\" is not interactable";
    if (!button->Press()) return "\"" + path + "\" could not be pressed";
    return {};
  }
  return "no interface element at \"" + path + "\"";
}

std::string App::Impl::PressWorldObject(engine::GameObject& object) {
  // As a finger that goes down and up on the object with nothing of the interface above it, even
  // where the object is scrolled out of view: the same callbacks the event system gives a tap.
  engine::PointerEventData data;
  data.worldPosition = object.transform().Position();
  engine::Camera* cam = engine::Camera::Main(runtime.get());
  // Without a main camera the screen position is left at a default Vec2, while the world position
  // above is still set.
  data.position = data.pressPosition =
      cam ? cam->WorldToScreenPoint(object.transform().Position()) : engine::Vec2{};
  data.pointerPress = data.hitObject = &object;
  data.eventSystem = events.get();
  // Callbacks may destroy the object, so it is held through a Ref whose Get is tested before each
  // use instead of through the plain reference.
  engine::Ref<engine::GameObject> target = &object;
  using Callback = void (engine::Component::*)(engine::PointerEventData&);
  // The phases run one after another over the whole object: each component gets the down event
  // before any gets the up event, and the click comes last.
  for (Callback callback : {&engine::Component::OnPointerDown, &engine::Component::OnPointerUp,
                            &engine::Component::OnPointerClick}) {
    if (target.Get() == nullptr) break;  // a callback destroyed it
    // Indexing and reading the list again at each step allows for callbacks that add or remove
    // components, which would invalidate an iterator.
    for (size_t i = 0; target.Get() != nullptr && i < target.Get()->Components().size(); ++i) {
      engine::Component* c = target.Get()->Components()[i].get();
      if (c->IsActiveAndEnabled()) (c->*callback)(data);
    }
  }
  return {};
}

void App::Impl::MaybeScreenshot(long long frame, bool last) {
  if (opt.screenshotDir.empty() || !window) return;
  // The frame number counts finished frames, from 1. With an interval of 10, frames 10, 20 and 30
  // are saved and the last flag plays no part; with no interval, just the last frame is.
  bool due = opt.screenshotEvery > 0 ? frame % opt.screenshotEvery == 0 : last;
  if (!due) return;
  std::filesystem::create_directories(opt.screenshotDir);
  // Padding to six digits makes the files sort by name in frame order, frame 10 becoming
  // frame-000010.png.
  auto path = std::filesystem::path(opt.screenshotDir) / fmt::format("frame-{:06}.png", frame);
  std::string err;
  if (!render->SaveScreenshot(path.string(), err))
    engine::Log::Warning("Screenshot {} failed: {}", path.string(), err);
}

void App::Impl::MixByFrameTime(float dt) {
  // Applies just to the null mixer, since a real device pulls its own sound. Written as a negated
  // comparison, the test also turns away a NaN step.
  if (!mixer || !mixer->IsNull() || !(dt > 0.0f)) return;
  nullMixOwed += static_cast<double>(dt) * engine::AudioMixer::kSampleRate;
  // Two floats per audio frame; the block is allocated once and reused.
  if (nullMixBlock.empty()) nullMixBlock.resize(2 * engine::AudioMixer::kBufferFrames);
  while (nullMixOwed >= 1.0) {
    // Mixes whole frames, one buffer at most per pass. With a 512-frame buffer and 800.6 frames
    // owed, the passes mix 512 and 288, and 0.6 stays owed.
    const int frames = static_cast<int>(std::min<double>(nullMixOwed, engine::AudioMixer::kBufferFrames));
    mixer->Mix(nullMixBlock.data(), frames);
    nullMixOwed -= frames;
  }
}

// Runs one frame and returns false when the loop should end. The frame index counts from zero,
// hence the frame + 1 below.
bool App::Impl::RunFrame(long long frame, float dt, double realNow) {
  if (script) {
    // The script acts before the runtime's frame, so the input it feeds in can be read in that
    // same frame. If it already has an exit code, the frame is not run at all.
    script->BeforeFrame();
    if (script->ExitCode()) {
      exitCode = *script->ExitCode();
      return false;
    }
  }
  runtime->Frame(dt, realNow);
  MixByFrameTime(dt);
  store->RetryUnsaved(std::chrono::steady_clock::now());  // writes a full or locked disk refused
  MaybeScreenshot(frame + 1, false);
  // A negative limit means no limit; with a limit of 3, the frame with index 2 is the last.
  if (opt.frames >= 0 && frame + 1 >= opt.frames) return false;
  if (script && script->Finished()) {
    if (script->ExitCode()) exitCode = *script->ExitCode();
    return false;
  }
  return !quit;
}

int App::Impl::Loop() {
  long long frame = 0;
  if (opt.headless) {
    double clock = 0;
    // With a limit of zero everything is still built and the first scene loaded, but no frame
    // runs.
    if (opt.frames == 0) return exitCode;
    if (opt.frames < 0 && !script)
      engine::Log::Info("Running headless with no --frames and no --script: stop with Ctrl+C");
    // With a real audio device the device consumes sound in real time: frames wait for the wall
    // clock, so what it plays (or the disk driver writes) lines up with game time.
    const bool paced = opt.audio && mixer && !mixer->IsNull();
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
      // Game time advances by the fixed step however long the frame takes, so an unpaced run goes
      // as fast as the machine allows and still sees the same times.
      clock += opt.fixedDt;
      if (paced)
        std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(clock)));
      bool more = RunFrame(frame, static_cast<float>(opt.fixedDt), clock);
      frame++;
      if (!more) break;
    }
    return exitCode;
  }
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto last = start;
  // Frames are paced to absolute deadlines, each one period after the one before, so what a sleep
  // oversleeps is taken back by the next frame instead of adding up. After a stall of several
  // periods (a scene load, a dragged window) pacing starts again from now rather than racing to
  // catch up.
  auto deadline = start;
  for (;;) {
    if (!sdlInput->Pump(*window)) break;  // window closed
    if (!window->ShouldDraw()) {
      SDL_WaitEventTimeout(nullptr, 100);  // minimised or hidden: sleep, do not spin
      // Moving both marks to now keeps the hidden time out of the next frame's step and out of the
      // pacing.
      last = deadline = Clock::now();
      continue;
    }
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    double realNow = std::chrono::duration<double>(now - start).count();
    last = now;
    if (opt.fixedDtGiven) {
      // A replay in a window (screenshot checks, bug reports) keeps the headless clock: a loaded
      // machine draws fewer frames per second but every frame sees the same game time.
      dt = static_cast<float>(opt.fixedDt);
      // Matches the headless clock, which has already advanced by one step when frame 0 runs.
      realNow = static_cast<double>(frame + 1) * opt.fixedDt;
    }
    bool more = RunFrame(frame, dt, realNow);
    frame++;
    if (!more) break;
    int fps = runtime->GetTime().TargetFrameRate();
    if (fps <= 0) {
      // With no frame rate cap there is no sleep; the deadline follows the present, so a cap set
      // later starts pacing from that moment.
      deadline = Clock::now();
      continue;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    deadline += period;
    const auto finished = Clock::now();
    // At 60 fps a period is about 16.7 ms and the limit about 67 ms. A frame 50 ms late keeps its
    // deadline, so the sleep returns at once and the next frames catch up; one 100 ms late starts
    // afresh.
    if (finished > deadline + kMaxLatePeriods * period)
      deadline = finished;
    else
      std::this_thread::sleep_until(deadline);
  }
  // By now frame equals the number of frames run, the same numbering RunFrame uses with frame + 1.
  MaybeScreenshot(frame, true);
  return exitCode;
}

int App::Run() {
  impl_->Build();
  int code = impl_->Loop();
  // Shut down here rather than left to the destructor, so that all is released before the exit
  // code is returned.
  impl_->Shutdown();
  return code;
}

}  // namespace app
