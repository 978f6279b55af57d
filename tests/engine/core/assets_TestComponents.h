/*
 * Supplies the component types and the throwaway asset folder that the asset tests work with. Each
 * type lists its loadable fields in a static Describe, and RegisterTestComponents ties the type to
 * the name used in the JSON files, so it has to run before a scene or prefab naming one of them is
 * loaded. Probe carries the broad mix of field kinds, while the smaller types cover inheritance,
 * transform replacement and installers. TempAssets owns a folder on disk for its own lifetime, and
 * tests write their files into it before asking for them by name.
 */
#pragma once
// Test-only component types covering every kind of described field, registered in the process-wide
// registry, and a temporary asset folder the tests write scene and prefab files into.
#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace assets_test {

// The order counts: files may give a mood by index, and the name table below follows the same
// order.
enum class Mood { Calm, Angry, Sleepy };

}  // namespace assets_test

// The names must stand in the order of the enumerators, one for each, so that index 2 is Sleepy in
// both. The specialisation sits outside the test namespace and must come before the first use of
// Mood in a described field.
template <>
struct engine::EnumNames<assets_test::Mood> {
  static constexpr std::array<std::string_view, 3> names{"Calm", "Angry", "Sleepy"};
};

namespace assets_test {

using engine::Ref;

// A plain record and not a component: it is never registered and is loaded only as a field nested
// in Probe.
struct Settings {
  float speed = 1;  // units/s
  int count = 2;
  std::vector<std::string> tags;
  Ref<engine::GameObject> target;
  static void Describe(engine::TypeBuilder<Settings>& t) {
    t.Field("speed", &Settings::speed).Field("count", &Settings::count).Field("tags", &Settings::tags);
    t.Field("target", &Settings::target);
  }
};

class Gun : public engine::Component {
public:
  float fireRate = 1;
  Ref<engine::GameObject> bullet;
  static void Describe(engine::TypeBuilder<Gun>& t) {
    t.Field("fireRate", &Gun::fireRate).Field("bullet", &Gun::bullet);
  }
};

class Turret : public Gun {
public:
  int barrels = 1;
  // Lists only what Turret adds; fireRate and bullet come from Gun through the base type named at
  // registration.
  static void Describe(engine::TypeBuilder<Turret>& t) { t.Field("barrels", &Turret::barrels, 1, 8); }
};

class Probe : public engine::Component {
public:
  bool flag = false;
  int count = 0;
  float speed = 1;
  double precise = 0;
  std::string label;
  engine::Vec2 v2;
  engine::Vec3 v3;
  engine::Color color = engine::Color::White();
  engine::Rect rect;
  Mood mood = Mood::Calm;
  std::vector<int> numbers;
  // The braces set all three numbers to zero; without them they would start out undefined.
  std::array<float, 3> triple{};
  Settings settings;
  engine::AnimationCurve curve;
  Ref<engine::GameObject> other;
  Ref<engine::Transform> otherTransform;
  Ref<Probe> peer;
  std::vector<Ref<Probe>> peers;
  Ref<Gun> gun;
  int runtimeOnly = 0;  // not described: never loaded, never copied
  // Left out of Describe like the field above, so each copy counts its own Awake calls from 0.
  int awakes = 0;

  void Awake() override { awakes++; }

  // Only fields named here can be set from a file. The string is the JSON key and the member
  // pointer fixes the type, so a new field needs both its declaration above and an entry here.
  static void Describe(engine::TypeBuilder<Probe>& t) {
    t.Field("flag", &Probe::flag).Field("count", &Probe::count).Field("speed", &Probe::speed, 0.0f, 100.0f);
    t.Field("precise", &Probe::precise).Field("label", &Probe::label).Field("v2", &Probe::v2);
    t.Field("v3", &Probe::v3).Field("color", &Probe::color).Field("rect", &Probe::rect).Field("mood", &Probe::mood);
    t.Field("numbers", &Probe::numbers).Field("triple", &Probe::triple).Field("settings", &Probe::settings);
    t.Field("curve", &Probe::curve).Field("other", &Probe::other).Field("otherTransform", &Probe::otherTransform);
    t.Field("peer", &Probe::peer).Field("peers", &Probe::peers).Field("gun", &Probe::gun);
  }
};

// Stands in for the interface module's RectTransform.
class TestRect : public engine::Transform {
public:
  engine::Vec2 anchorMin;
  engine::Vec2 anchorMax{1, 1};
  // Tells code that holds a plain Transform that this one is a rectangle.
  bool IsRect() const override { return true; }
  static void Describe(engine::TypeBuilder<TestRect>& t) {
    t.Field("anchorMin", &TestRect::anchorMin).Field("anchorMax", &TestRect::anchorMax);
  }
};

class Installer : public engine::Component {
public:
  std::string id;
  static void Describe(engine::TypeBuilder<Installer>& t) { t.Field("id", &Installer::id); }
};

inline void RegisterTestComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::Default();
  r.Register<Probe>("Probe");
  r.Register<Gun>("Gun");
  // Naming Gun as the base lets a Ref<Gun> or a "#Gun" path accept a Turret and brings in Gun's
  // described fields.
  r.Register<Turret, Gun>("Turret");
  r.Register<TestRect>("TestRect");
  // The name in the files differs from the class name here; scenes must say "TestInstaller".
  r.Register<Installer>("TestInstaller");
}

// A fresh asset folder (scenes/, prefabs/) removed again at the end of the test.
class TempAssets {
public:
  TempAssets() {
    // The process id keeps test programs running side by side apart, and the counter separates
    // several folders within one process. It is atomic, so two threads cannot draw the same
    // number.
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("nf-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so a folder left by an earlier run that ended abruptly could carry
    // the same name.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "prefabs");
  }
  ~TempAssets() {
    // The overload with an error code reports failure without throwing; an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // A copy would share the folder, and whichever object died first would delete it under the
  // other.
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  void Write(const std::string& relative, std::string_view text) const {
    std::filesystem::path p = root_ / relative;
    // Lets a test write straight to a nested path such as prefabs/Enemies/Drone.json.
    std::filesystem::create_directories(p.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next line reads it. Binary mode keeps the bytes exactly as given.
    std::ofstream(p, std::ios::binary) << text;
  }

private:
  std::filesystem::path root_;
};

}  // namespace assets_test
