// Broken scene and prefab files: each problem is a load error naming the file, the object path and
// the field, loading goes on to report every problem, and a scene with errors never loads.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/assets_TestComponents.h"

using namespace engine;
using namespace assets_test;

namespace {

// Within one JSON object the errors come in key order: parsed objects keep their keys sorted.
struct BadCase {
  // Becomes the last part of the generated test's name, so it has to be unique in the list and
  // made of letters, digits and underscores only.
  const char* name;
  // The complete text of the file, written out as it stands. Some cases break the JSON itself, so
  // nothing may parse or reformat it on the way.
  std::string scene;                          // assets/scenes/Bad.json
  // A key may contain a folder: "Loop/A" is written to prefabs/Loop/A.json. Left empty by cases
  // whose scene needs no prefab.
  std::map<std::string, std::string> prefabs;  // path below prefabs/ (no .json) -> text
  // Compared as a whole list, so a missing, extra or reordered line fails the case.
  // WrongJsonTypes, for example, writes settings before numbers in its JSON but has to list the
  // numbers error first.
  std::vector<std::string> expected;          // each is a whole error line
};

// Wraps component entries in a scene with the single object "A". The text is pasted between the
// brackets of the components array, so one call can pass several entries separated by commas, as
// OutOfRangeEnums does. Whatever is given as extra follows the closing bracket and has to start
// with its own comma.
std::string Obj(const std::string& components, const std::string& extra = "") {
  return R"({"objects": [{"name": "A", "components": [)" + components + "]" + extra + "}]}";
}

// The list is a static local, built on the first call and kept until the program ends, so the
// returned reference stays valid while the test suite is being instantiated from it.
const std::vector<BadCase>& Cases() {
  static const std::vector<BadCase> cases = {
      {"UnknownComponentType",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe"}, {"type": "Nope"}]}]}]})",
       {},
       {"assets/scenes/Bad.json: A/B: components[1]: unknown component type \"Nope\""}},
      {"UnknownField",
       Obj(R"({"type": "Gun", "fireRat": 2})"),
       {},
       {"assets/scenes/Bad.json: A: Gun.fireRat: unknown field (known: fireRate, bullet)"}},
      {"UnknownObjectKey",
       R"({"objects": [{"name": "A", "postion": [1, 2]}]})",
       {},
       {"assets/scenes/Bad.json: A: postion: unknown key"}},
      {"WrongJsonTypes",
       Obj(R"({"type": "Probe", "flag": "yes", "settings": {"count": "x"}, "numbers": [1, 2.5], "v3": [1]})"),
       {},
       {"assets/scenes/Bad.json: A: Probe.flag: expected a boolean, got string",
        "assets/scenes/Bad.json: A: Probe.numbers[1]: expected an integer, got 2.5",
        "assets/scenes/Bad.json: A: Probe.settings.count: expected an integer, got string",
        "assets/scenes/Bad.json: A: Probe.v3: expected [x, y, z] or [x, y], got an array of 1"}},
      {"WrongTypeOfObjectKeys",
       R"({"objects": [{"name": "A", "active": 1, "children": {"name": "B"}}]})",
       {},
       {"assets/scenes/Bad.json: A: active: expected a boolean, got number",
        "assets/scenes/Bad.json: A: children: expected an array of object entries, got object"}},
      {"DanglingReferences",
       Obj(R"({"type": "Probe", "other": "A/Missing", "peers": ["Nowhere#Probe"], "gun": "A#Nope"})"),
       {},
       {"assets/scenes/Bad.json: A: Probe.gun: reference \"A#Nope\" names an unknown component type \"Nope\"",
        "assets/scenes/Bad.json: A: Probe.other: reference \"A/Missing\" names no object in this file",
        "assets/scenes/Bad.json: A: Probe.peers[0]: reference \"Nowhere#Probe\" names no object in this file"}},
      {"WrongComponentTypeReferences",
       R"({"objects": [{"name": "A", "components": [{"type": "Gun"},
           {"type": "Probe", "peer": "A#Gun", "gun": "A/B", "other": "A#Gun"}]},
           {"name": "B2", "components": [{"type": "Probe", "peer": "A/B#Probe"}]}]})",
       {},
       {"assets/scenes/Bad.json: A: Probe.gun: reference \"A/B\" names no object in this file",
        "assets/scenes/Bad.json: A: Probe.other: \"A#Gun\" names a Gun component; a GameObject reference names an "
        "object only",
        "assets/scenes/Bad.json: A: Probe.peer: \"A#Gun\" is a Gun, expected a Probe",
        "assets/scenes/Bad.json: B2: Probe.peer: reference \"A/B#Probe\" names no object in this file"}},
      {"MissingComponentOnTarget",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "gun": "B"}]}, {"name": "B"}]})",
       {},
       {"assets/scenes/Bad.json: A: Probe.gun: \"B\" has no Gun"}},
      {"PrefabCycle",
       R"({"objects": [{"prefab": "Loop/A", "name": "Outer"}]})",
       {{"Loop/A", R"({"objects": [{"name": "A", "children": [{"prefab": "Loop/B"}]}]})"},
        {"Loop/B", R"({"objects": [{"name": "B", "children": [{"prefab": "Loop/A", "name": "Again"}]}]})"}},
       {"assets/prefabs/Loop/B.json: B/Again: prefab: prefab cycle: Loop/A -> Loop/B -> Loop/A",
        "assets/prefabs/Loop/A.json: A/B: prefab: prefab \"Loop/B\" could not be loaded (errors of "
        "assets/prefabs/Loop/B.json above)",
        "assets/scenes/Bad.json: Outer: prefab: prefab \"Loop/A\" could not be loaded (errors of "
        "assets/prefabs/Loop/A.json above)"}},
      {"MissingAndBrokenPrefabs",
       R"({"objects": [{"prefab": "Nope"}, {"prefab": "Broken", "name": "X", "overrides": {"X#Probe": {"count": 1}}},
                       {"prefab": "../escape"}]})",
       {{"Broken", R"({"objects": [{"name": "Broken", "components": [{"type": "Probe", "count": true}]}]})"}},
       {"assets/scenes/Bad.json: Nope: prefab: no prefab \"Nope\" (assets/prefabs/Nope.json does not exist)",
        "assets/prefabs/Broken.json: Broken: Probe.count: expected an integer, got boolean",
        "assets/scenes/Bad.json: X: prefab: prefab \"Broken\" could not be loaded (errors of "
        "assets/prefabs/Broken.json above)",
        "assets/scenes/Bad.json: escape: prefab: prefab path \"../escape\" is not a name inside assets/prefabs"}},
      {"BadOverrides",
       R"({"objects": [{"prefab": "P", "name": "I", "overrides": {
           "Elsewhere#Probe": {"count": 1}, "I#Gun": {"fireRate": 1}, "I#Probe": {"cont": 1}, "I": {"name": "Z"}}}]})",
       {{"P", R"({"objects": [{"name": "P", "components": [{"type": "Probe"}]}]})"}},
       {"assets/scenes/Bad.json: I: overrides.\"Elsewhere#Probe\": names no object inside this prefab instance (paths "
        "start with \"I\")",
        "assets/scenes/Bad.json: I: name: an object override sets active, layer, tag, position, rotation or scale "
        "only; name a component with \"#Type\" to set its fields",
        "assets/scenes/Bad.json: I: Gun: this object has no Gun to override",
        "assets/scenes/Bad.json: I: Probe.cont: unknown field (known: flag, count, speed, precise, label, v2, v3, "
        "color, rect, mood, numbers, triple, settings, curve, other, otherTransform, peer, peers, gun)"}},
      {"OutOfRangeEnums",
       Obj(R"({"type": "Probe", "mood": "Happy"}, {"type": "Probe", "mood": 7}, {"type": "Probe", "mood": -1})"),
       {},
       {"assets/scenes/Bad.json: A: Probe.mood: unknown value \"Happy\" (expected one of Calm, Angry, Sleepy)",
        "assets/scenes/Bad.json: A: Probe.mood: value 7 is out of range 0..2",
        "assets/scenes/Bad.json: A: Probe.mood: value -1 is out of range 0..2"}},
      {"NonFiniteFloats",
       Obj(R"({"type": "Probe", "precise": "nan", "v2": [1e39, 0], "speed": "-Infinity"})"),
       {},
       {"assets/scenes/Bad.json: A: Probe.precise: non-finite number \"nan\" is not allowed; expected a finite number",
        "assets/scenes/Bad.json: A: Probe.speed: non-finite number \"-Infinity\" is not allowed; expected a finite "
        "number",
        "assets/scenes/Bad.json: A: Probe.v2[0]: number 1e+39 is too large for a float (non-finite values are not "
        "allowed)"}},
      {"NumberTooLargeForJson",  // the parser itself refuses 1e999 (it would be infinite)
       "{\"objects\": [{\"name\": \"A\",\n  \"components\": [{\"type\": \"Probe\", \"speed\": 1e999}]}]}",
       {},
       {"assets/scenes/Bad.json: line 2, column 49: number overflow parsing '1e999'"}},
      {"DeclaredRanges",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": 150}]},
                       {"name": "T", "components": [{"type": "Turret", "barrels": 0}]}]})",
       {},
       {"assets/scenes/Bad.json: A: Probe.speed: value 150 is out of range 0..100",
        "assets/scenes/Bad.json: T: Turret.barrels: value 0 is out of range 1..8"}},
      {"MalformedJson",
       "{\n  \"objects\": [\n    {\"name\": \"A\" \"active\": true}\n  ]\n}",
       {},
       {"assets/scenes/Bad.json: line 3, column 25: syntax error while parsing object - unexpected string literal; "
        "expected '}'"}},
      {"MalformedPrefabJson",
       R"({"objects": [{"prefab": "Torn"}]})",
       {{"Torn", "{\"objects\": [\n"}},
       {"assets/prefabs/Torn.json: line 2, column 1: syntax error while parsing value - unexpected end of input; "
        "expected '[', '{', or a literal",
        "assets/scenes/Bad.json: Torn: prefab: prefab \"Torn\" could not be loaded (errors of assets/prefabs/Torn.json "
        "above)"}},
      {"LayersNamesAndTransforms",
       R"({"objects": [{"name": "A", "layer": "Lava", "components": [{"type": "TestRect"}, {"type": "TestRect"}]},
                       {"name": "B/C", "layer": 32}, {"name": ""}]})",
       {},
       {"assets/scenes/Bad.json: A: layer: unknown layer \"Lava\"",
        "assets/scenes/Bad.json: A: components[1]: a second transform (TestRect) on one object; an object has exactly "
        "one transform",
        "assets/scenes/Bad.json: objects[1].name: object names cannot contain '/' (paths use it)",
        "assets/scenes/Bad.json: GameObject: layer: layer 32 is outside 0..31",
        "assets/scenes/Bad.json: objects[2].name: an object name cannot be empty"}},
      {"FileShapeAndInstallers",
       R"({"installer": [], "installers": ["A", "A#Gun", 3], "objects": [{"name": "A"}]})",
       {},
       {"assets/scenes/Bad.json: installer: unknown key (a scene file has \"installers\" and \"objects\")",
        "assets/scenes/Bad.json: installers[0]: an installer is named as \"Path#Type\" (a component of this scene)",
        "assets/scenes/Bad.json: installers[1]: reference \"A#Gun\": object \"A\" has no Gun",
        "assets/scenes/Bad.json: installers[2]: an installer is named as \"Path#Type\" (a component of this scene)"}},
      {"BadReferenceShapes",
       Obj(R"({"type": "Probe", "other": 5, "peer": {"prefab": "P", "extra": 1}, "color": "red"})"),
       {},
       {"assets/scenes/Bad.json: A: Probe.color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"red\"",
        "assets/scenes/Bad.json: A: Probe.other: expected a reference (\"Path/In/File\", \"Path#Type\", {\"prefab\": "
        "...} or null), got number",
        "assets/scenes/Bad.json: A: Probe.peer: a prefab reference is {\"prefab\": \"Folder/Name\"} and nothing else"}},
  };
  return cases;
}

class BadInput : public ::testing::TestWithParam<BadCase> {
protected:
  // The component types named in the files have to be registered before loading; otherwise the
  // cases would report unknown component types in place of the field errors they are about.
  void SetUp() override { RegisterTestComponents(); }
};

}  // namespace

TEST_P(BadInput, EveryProblemIsReportedWithFileObjectAndField) {
  const BadCase& c = GetParam();
  // Declared before the database and the loader, so it is destroyed after both and the folder
  // stays in place while they are in use.
  TempAssets files;
  files.Write("scenes/Bad.json", c.scene);
  // Written before the load starts, since the loader looks a prefab up when it meets its name in
  // the scene.
  for (const auto& [path, text] : c.prefabs) files.Write("prefabs/" + path + ".json", text);
  AssetDatabase assets(files.Root());
  SceneLoader loader(assets);
  // The scene's name selects the file: Build gets no path, and "Bad" leads it to scenes/Bad.json.
  // No Runtime is involved, so the case checks the loader by itself.
  Scene scene("Bad", nullptr);
  std::string error;
  EXPECT_FALSE(loader.Build(scene, error));
  // Holds even where most of the file is good. In UnknownField the object "A" is sound apart from
  // one misspelt field, and still no root may be left in the scene.
  EXPECT_TRUE(scene.Roots().empty()) << "a scene with errors gets no objects";

  std::vector<std::string> lines;
  // Splits the text at its newlines. "x\ny" gives "x" with start moving to 2, then "y", where no
  // further newline is found and the loop ends. An empty text gives one empty line, and a trailing
  // newline would add an empty line at the end, so either one fails the comparison below.
  for (size_t start = 0; start <= error.size();) {
    size_t nl = error.find('\n', start);
    lines.push_back(error.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  EXPECT_EQ(lines, c.expected);
}

// Makes one test per entry and names it after the case, as in
// Files/BadInput.EveryProblemIsReportedWithFileObjectAndField/UnknownField, so that a failure or a
// filter points at a single case.
INSTANTIATE_TEST_SUITE_P(Files, BadInput, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

// Takes the same kind of error through SceneManager: the loader's message has to come out in the
// log behind the name of the scene. It uses no fixture, so it registers the component types
// itself.
TEST(BadInputScene, ASceneWithErrorsDoesNotLoadAndTheManagerSaysWhy) {
  RegisterTestComponents();
  TempAssets files;
  files.Write("scenes/Menu.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Probe", "flag": 1}]}]})");
  AssetDatabase assets(files.Root());
  SceneLoader loader(assets);
  // Declared after the loader and the database, so it is destroyed before them and the builder it
  // holds does not outlast what it works with.
  Runtime rt;
  // Makes the loader the way this manager builds scenes; LoadScene below then reads
  // scenes/Menu.json through it.
  rt.Scenes().SetBuilder(loader.Builder());
  Log::SetConsoleEnabled(false);
  // Has to exist before the load, as it can only collect messages logged during its lifetime.
  // Console output is off meanwhile, because the error is expected.
  LogCapture log;
  // A failed load is reported by a null result and a log entry, not by an exception.
  EXPECT_EQ(rt.Scenes().LoadScene("Menu"), nullptr);
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(log.Contains(
      "Scene \"Menu\" could not be loaded: assets/scenes/Menu.json: Canvas: Probe.flag: expected a boolean, got number",
      LogLevel::Error));
  EXPECT_FALSE(rt.Scenes().IsLoaded("Menu"));
}

TEST(BadInputScene, TruncatedAndDeeplyNestedFilesFailCleanly) {
  RegisterTestComponents();
  TempAssets files;
  // The probe refers to itself by its path inside the prefab. The scene below uses this prefab
  // both as a reference value and as an instance, so cuts of the scene also meet prefab loading.
  files.Write("prefabs/P.json", R"({"objects": [{"name": "P", "components": [{"type": "Probe", "peer": "P#Probe"}]}]})");
  AssetDatabase assets(files.Root());
  SceneLoader loader(assets);
  // A valid scene that packs many kinds of values into a short text: an installer, a named layer,
  // references to an object defined further down, a prefab reference, a curve, a colour and a
  // prefab instance with overrides. Cutting it at each position therefore breaks off inside each
  // of these. The instance is renamed to "C", so its override key starts with "C" and not with
  // "P".
  const std::string text = R"({"installers": ["A#TestInstaller"], "objects": [
    {"name": "A", "layer": "Water", "components": [{"type": "TestInstaller", "id": "x"},
      {"type": "Probe", "settings": {"target": "A/B"}, "peers": ["A/B#Probe", {"prefab": "P"}], "curve": {"keys": [[0, 0, 0, 0]]}}],
     "children": [{"name": "B", "components": [{"type": "Probe", "color": [0, 1, 0.5, 1]}]},
                  {"prefab": "P", "name": "C", "overrides": {"C#Probe": {"count": 2}}}]}]})";
  {
    // The uncut text has to load first. If it were faulty itself, the cuts below would fail for
    // that reason and prove nothing about truncation.
    Scene whole("Whole", nullptr);
    std::vector<std::string> errors;
    ASSERT_TRUE(loader.BuildFromText(whole, text, "whole.json", errors)) << (errors.empty() ? "" : errors[0]);
  }
  // Every cut of the file is either complete or an error; none crashes or leaves objects behind.
  for (size_t n = 0; n < text.size(); ++n) {
    // A fresh scene and error list for each cut, so nothing from a previous length can satisfy or
    // spoil the checks.
    Scene cut("Cut", nullptr);
    std::vector<std::string> errors;
    // The lengths run from 0, an empty file, to one character short of the whole, where just the
    // final brace is missing. A refused cut has to give a reason and leave no roots.
    if (!loader.BuildFromText(cut, text.substr(0, n), "cut.json", errors)) {
      EXPECT_FALSE(errors.empty());
      EXPECT_TRUE(cut.Roots().empty());
    }
  }

  // Each of the 5000 levels opens an object and its children array, and each is closed again
  // before the outer pair. The text is thus well-formed JSON, and the refusal comes from the
  // nesting limit, not from a syntax error.
  std::string deep = R"({"objects": [)";
  for (int i = 0; i < 5000; ++i) deep += R"({"name": "n", "children": [)";
  for (int i = 0; i < 5000; ++i) deep += "]}";
  deep += "]}";
  Scene scene("Deep", nullptr);
  std::vector<std::string> errors;
  EXPECT_FALSE(loader.BuildFromText(scene, deep, "deep.json", errors));
  // Loading stops at the limit with one message. Carrying on would repeat the complaint for
  // thousands of deeper levels.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("objects are nested more than 100 levels deep"), std::string::npos) << errors[0];
}
