/*
 * Prepares a headless game world and builds the map scene in it from code. The constructor edits
 * the level settings, creates the systems and registers Build under the name "Map"; LoadMap then
 * starts the application once and loads that scene, which is when Build runs. The remaining
 * methods look objects up by path in the loaded scene, so those paths have to match the names and
 * nesting that Build gives. Systems are handed to the runtime by plain pointer or reference, so
 * the destructor takes everything down in a set order.
 */
#include "game/map/MapTestScene.h"

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/core/GameBoot.h"
#include "game/core/LevelSettings.h"
#include "game/map/LevelPointContractView.h"
#include "game/map/LevelPointPartView.h"
#include "game/map/LevelPointRainbowView.h"
#include "game/map/LevelPointStarView.h"
#include "game/map/LevelPointView.h"
#include "game/map/MapController.h"
#include "game/map/MapInstaller.h"
#include "game/map/MapScrollController.h"
#include "game/map/MapTopBarView.h"
#include "game/map/PathController.h"
#include "game/map/ScrollMapToInitPosition.h"
#include "game/map/ShipPathController.h"
#include "game/map/UnicornLevelButton.h"
#include "game/map/UnicornLevelLockGraphics.h"

namespace maptest {

// Passes a fixed frame time of 1/60 second, so the value does not depend on how fast the test
// really runs.
void InputFeed::BeginFrame() { input_.BeginFrame(1.0f / 60.0f); }

MapWorld::MapWorld(int levels, std::vector<int> bossLevels, std::vector<int> rainbowLevels) : world(levels) {
  // Fixed before the systems and the scene exist, so whatever they derive from the screen size
  // comes out the same on each run.
  engine::Screen::SetSize(540, 960);
  // The level points are copied through the registry.
  engine::RegisterAnimComponents(engine::ComponentRegistry::Default());
  engine::RegisterPhysicsComponents(engine::ComponentRegistry::Default());
  engine::RegisterUiComponents(engine::ComponentRegistry::Default());
  game::GameBoot::RegisterComponents(engine::ComponentRegistry::Default());
  auto& list = world.settings->levelSettings.levels;
  // The handles hold const settings, so a level cannot be edited in place: each one is copied,
  // marked and put back under a new handle.
  for (size_t i = 0; i < list.size(); ++i) {
    auto copy = std::make_shared<game::LevelSettings>(*list[i].Get());
    // Using |= keeps a mark that is already set. With boss levels {2, 6, 10}, level 6 compares
    // false, true, false and ends up true; an index beyond the list matches no level and has no
    // effect.
    for (int b : bossLevels) copy->isBossLevel |= b == static_cast<int>(i);
    for (int r : rainbowLevels) copy->dropsRainbow |= r == static_cast<int>(i);
    list[i] = game::LevelSettingsHandle(std::shared_ptr<const game::LevelSettings>(std::move(copy)));
  }
  world.settings->rainbowsSettings.RainbowsControllerSettings.rainbowsRequired = 5;
  game::UpgradableItemSettings& cargos = world.settings->upgradesSettings.MaxSettings.cargos;
  // The four upgrades go with four prices and four texts below; keep the lists at this length when
  // changing the maximum.
  cargos.maxUpgrade = 4;
  cargos.pricesPerUpgrade = {10, 20, 30, 40};
  cargos.nextUpgradeText = {"4", "5", "6", "7"};
  // The render system takes a reference to this backend, so the backend is created first and
  // released last.
  backend_ = std::make_unique<engine::NullRenderBackend>();
  render_ = std::make_unique<engine::RenderSystem>(world.runtime, *backend_,
                                                   std::filesystem::path(NF_SOURCE_DIR) / "assets");
  animators_ = std::make_unique<engine::AnimatorSystem>(world.runtime,
                                                        std::filesystem::path(NF_SOURCE_DIR) / "assets");
  world.AddStandardScenes();
  // Only registers the builder. The captured this stays valid because the class can be neither
  // copied nor moved, its members being unique pointers and its destructor user-declared.
  world.AddScene("Map", [this](engine::Scene& scene, std::vector<engine::Component*>& installers) {
    Build(scene, installers);
  });
  feed_ = std::make_unique<InputFeed>(world.input);
  // The runtime gets a plain pointer while feed_ keeps ownership, which is why the destructor
  // removes the system before the member goes away.
  world.runtime.AddSystem(feed_.get());
}

MapWorld::~MapWorld() {
  // Scenes go first, so their components are torn down while the render and animator systems still
  // exist. Left to member order, those systems and the input feed would be destroyed before the
  // world that uses them.
  world.runtime.Scenes().UnloadAll();
  world.runtime.RemoveSystem(feed_.get());
  animators_.reset();
  render_.reset();
  backend_.reset();
}

namespace {

engine::GameObject* Child(engine::Scene& scene, engine::GameObject* parent, const char* name,
                          engine::Vec3 at = {}) {
  engine::GameObject* o = scene.CreateObject(name);
  if (parent != nullptr) o->SetParent(parent, false);
  // Set after parenting, so the position is relative to the parent and is not altered by the
  // change of parent.
  o->transform().SetLocalPosition(at);
  return o;
}

// A label's object: a RectTransform (swapped in while the object is detached) and a Text.
engine::Text* Label(engine::Scene& scene, engine::GameObject* parent, const char* name,
                    engine::Vec3 at = {}) {
  auto detached = std::make_unique<engine::GameObject>(name);
  detached->AddComponent<engine::RectTransform>();
  // The scene takes over ownership here; from now on only the plain pointer is used.
  engine::GameObject* o = scene.AddRoot(std::move(detached));
  if (parent != nullptr) o->SetParent(parent, false);
  o->transform().SetLocalPosition(at);
  return o->AddComponent<engine::Text>();
}

// Builds one look of a level point; Build calls it for both the regular and the boss look. Each
// side's Go field refers to the very object that carries that side's text, so switching the object
// off hides the label too.
game::LevelPointPartView* Part(engine::Scene& scene, engine::GameObject* point, const char* name) {
  engine::GameObject* root = Child(scene, point, name);
  auto* part = root->AddComponent<game::LevelPointPartView>();
  part->animator = root->AddComponent<engine::Animator>();
  part->animator.Get()->controller = "Map/LevelPoint";
  part->leftText = Label(scene, root, "Left", {-0.8f, 0, 0});
  part->leftGo = &part->leftText.Get()->gameObject();
  part->rightText = Label(scene, root, "Right", {0.8f, 0, 0});
  part->rightGo = &part->rightText.Get()->gameObject();
  part->lockGo = Child(scene, root, "Lock");
  return part;
}

}  // namespace

void MapWorld::Build(engine::Scene& scene, std::vector<engine::Component*>& installers) {
  engine::GameObject* camera = Child(scene, nullptr, "Main Camera", {0, 0, -10});
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();

  // The template sits active under an inactive holder, so its copies come out active.
  engine::GameObject* templates = Child(scene, nullptr, "Templates");
  // Switched off before anything is put under it, so the template's components are added to an
  // object that is already inactive in the hierarchy.
  templates->SetActive(false);
  engine::GameObject* point = Child(scene, templates, "LevelPoint");
  point->AddComponent<engine::CircleCollider2D>();
  auto* view = point->AddComponent<game::LevelPointView>();
  view->regularLevelPoint = Part(scene, point, "Regular");
  view->bossLevelPoint = Part(scene, point, "Boss");
  engine::GameObject* stars = Child(scene, point, "Stars");
  auto* starView = stars->AddComponent<game::LevelPointStarView>();
  // Pushed in order, so starObjects[k] is the object named Star-k, for k from 0 to 2.
  for (int k = 0; k < 3; ++k)
    starView->starObjects.push_back(Child(scene, stars, ("Star-" + std::to_string(k)).c_str()));
  view->starView = starView;
  view->rainbowView = Child(scene, point, "Rainbow")->AddComponent<game::LevelPointRainbowView>();
  engine::Text* coins = Label(scene, point, "Contract");
  auto* contractView = coins->gameObject().AddComponent<game::LevelPointContractView>();
  contractView->coinsLeftText = coins;
  view->contractView = contractView;

  engine::GameObject* context = Child(scene, nullptr, "SceneContext");
  auto* installer = context->AddComponent<game::MapInstaller>();
  installer->levelPointTemplate = view;
  // The list is how the caller learns of the installer; adding the component to the context object
  // does not report it.
  installers.push_back(installer);

  engine::GameObject* map = Child(scene, nullptr, "Map");
  auto* scroll = map->AddComponent<game::MapScrollController>();
  scroll->minY = kMinY;
  map->AddComponent<game::ScrollMapToInitPosition>()->mapScrollController = scroll;
  engine::GameObject* pathObject = Child(scene, map, "Path");
  auto* path = pathObject->AddComponent<game::PathController>();
  path->distanceOffset = kDistanceOffset;
  // Two anchors on x = 0 give a straight line, so distance along the path equals y: a point 2
  // along it lies at (0, 2). The map controller and the ship share this one path object.
  path->pathCreator = engine::BezierPath::FromAnchors({{0, 0}, {0, kPathLength}}, false);
  Child(scene, map, "Levels")->AddComponent<game::MapController>()->pathController = path;
  engine::GameObject* shipObject = Child(scene, map, "Ship");
  auto* ship = shipObject->AddComponent<game::ShipPathController>();
  ship->pathController = path;
  // The ship moves its own object, so its position can be read straight from "Map/Ship".
  ship->shipTransform = &shipObject->transform();
  ship->speed = kShipSpeed;
  ship->stoppingDistance = kStoppingDistance;

  engine::GameObject* bar = Child(scene, nullptr, "TopBar");
  auto* top = bar->AddComponent<game::MapTopBarView>();
  top->peopleOnBoardText = Label(scene, bar, "People");
  top->coinsText = Label(scene, bar, "Coins");

  // One unit past the end of the path, at y = 23, so the button does not coincide with a point on
  // the path.
  engine::GameObject* unicorn = Child(scene, map, "Unicorn", {0, kPathLength + 1, 0});
  unicorn->AddComponent<engine::CircleCollider2D>();
  auto* button = unicorn->AddComponent<game::UnicornLevelButton>();
  button->animator = unicorn->AddComponent<engine::Animator>();
  button->animator.Get()->controller = "Map/Unicorn";
  button->unlockedText = Label(scene, unicorn, "Count");
  Child(scene, unicorn, "Lock")->AddComponent<game::UnicornLevelLockGraphics>();
}

engine::Scene& MapWorld::LoadMap() {
  // Later calls load the scene again without starting the application a second time.
  if (!started_) world.StartApp();
  started_ = true;
  engine::Scene* scene = world.runtime.Scenes().LoadScene("Map");
  world.Step();
  return *scene;
}

// Gives null both when the map is not loaded and when the path matches nothing.
engine::GameObject* MapWorld::Find(const std::string& path) {
  engine::Scene* scene = world.runtime.Scenes().GetScene("Map");
  return scene != nullptr ? scene->Find(path) : nullptr;
}

// Needs LoadMap first: the lookup result is used directly, as it is in Scroll, Ship and Unicorn.
game::MapController* MapWorld::Map() { return Find("Map/Levels")->GetComponent<game::MapController>(); }
// Point(3) looks for "Map/Levels/Level-3". An index without an object gives null, so a test can
// check that a level point is absent.
game::LevelPointView* MapWorld::Point(int index) {
  engine::GameObject* o = Find("Map/Levels/Level-" + std::to_string(index));
  return o != nullptr ? o->GetComponent<game::LevelPointView>() : nullptr;
}
game::MapScrollController* MapWorld::Scroll() {
  return Find("Map")->GetComponent<game::MapScrollController>();
}
game::ShipPathController* MapWorld::Ship() {
  return Find("Map/Ship")->GetComponent<game::ShipPathController>();
}
game::UnicornLevelButton* MapWorld::Unicorn() {
  return Find("Map/Unicorn")->GetComponent<game::UnicornLevelButton>();
}

}  // namespace maptest
