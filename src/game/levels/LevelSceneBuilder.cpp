/*
 * Turns a level name or level text into a built scene in two steps: the level JSON is expanded
 * into an ordinary scene document, which the engine's loader then builds. Build, Check and
 * BuildFromText differ in where the text comes from, whether a bookmark applies and whether the
 * container hook runs, but all three go through ExpandDocument. That method fetches the format
 * tables, which are loaded once and shared by all later calls. Messages from the loader pass
 * through Locate, so that they speak of waves and spawns.
 */
#include "game/levels/LevelSceneBuilder.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "game/levels/LevelBookmark.h"
#include "game/levels/LevelExpander.h"
#include "game/levels/LevelFormat.h"

namespace game {

using json = nlohmann::json;

namespace {

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}

// The engine names a place in an expanded level by object path ("Waves/Laserer/pod-left"); a
// designer knows it as a wave and a spawn.
void Locate(std::vector<std::string>& lines, size_t from, const std::string& label) {
  // Only lines from index `from` on are rewritten, and of those only the ones starting with this
  // label and the Waves object; any other message stays as it is.
  const std::string prefix = label + ": Waves/";
  for (size_t i = from; i < lines.size(); ++i) {
    std::string& line = lines[i];
    if (line.rfind(prefix, 0) != 0) continue;
    const size_t start = prefix.size();
    const size_t colon = line.find(": ", start);
    if (colon == std::string::npos) continue;
    const std::string path = line.substr(start, colon - start);
    // The first slash ends the wave name, so "Laserer/pod-left/gun" becomes wave Laserer and spawn
    // pod-left/gun. Without a slash, substr takes the whole path as the wave and no spawn is
    // named.
    const size_t slash = path.find('/');
    std::string where = "wave " + engine::LoadContext::Quote(path.substr(0, slash));
    if (slash != std::string::npos) where += " spawn " + engine::LoadContext::Quote(path.substr(slash + 1));
    line = label + ": " + where + line.substr(colon);
  }
}

}  // namespace

LevelSceneBuilder::LevelSceneBuilder(engine::SceneLoader& loader, const LevelBookmark* bookmark)
    : loader_(loader), bookmark_(bookmark) {}

// Defined here because the header only forward-declares LevelFormat, and destroying the unique_ptr
// needs the complete type.
LevelSceneBuilder::~LevelSceneBuilder() = default;

std::string LevelSceneBuilder::LevelFile(std::string_view name) {
  return std::string(LevelFormat::kFolder) + "/" + std::string(name) + LevelFormat::kSuffix;
}

bool LevelSceneBuilder::HasLevelFile(std::string_view name) const {
  // A slash is refused, so a level file counts only when it lies directly in the levels folder,
  // the same set that LevelNames lists.
  if (!engine::AssetDatabase::ValidName(name) || name.find('/') != std::string_view::npos) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(loader_.Assets().Root() / LevelFile(name), ec);
}

bool LevelSceneBuilder::Exists(std::string_view name) const {
  return HasLevelFile(name) || loader_.Assets().SceneExists(name);
}

std::vector<std::string> LevelSceneBuilder::LevelNames() const {
  std::vector<std::string> names;
  std::error_code ec;
  const std::filesystem::path dir = loader_.Assets().Root() / LevelFormat::kFolder;
  if (!std::filesystem::is_directory(dir, ec)) return names;
  const std::string suffix = LevelFormat::kSuffix;
  // The error_code overloads keep a failing directory read from throwing; the loop then ends and
  // the names found so far are returned.
  for (auto it = std::filesystem::directory_iterator(dir, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string file = it->path().filename().string();
    // The size test rules out a file named just ".level.json", which would give an empty name.
    // "Level-1.level.json" has 18 characters, and cutting the 11 of the suffix leaves "Level-1".
    if (file.size() > suffix.size() && file.ends_with(suffix) && it->is_regular_file(ec))
      names.push_back(file.substr(0, file.size() - suffix.size()));
  }
  // Directory order is unspecified, so sorting makes the result stable. The order is by character,
  // which puts "Level-10" before "Level-2".
  std::sort(names.begin(), names.end());
  return names;
}

const LevelFormat& LevelSceneBuilder::Format(std::vector<std::string>& errors) {
  // The tables are read once, and so are their errors. Those are kept and appended again on each
  // call, so a broken format file fails every level and not just the first one expanded.
  if (!format_) {
    format_ = std::make_unique<LevelFormat>();
    format_->Load(loader_.Assets(), formatErrors_);
  }
  errors.insert(errors.end(), formatErrors_.begin(), formatErrors_.end());
  return *format_;
}

bool LevelSceneBuilder::ExpandDocument(const json& doc, std::string_view name, const std::string& label,
                                       const LevelBookmark* bookmark, json& scene,
                                       std::vector<std::string>& errors) {
  const size_t before = errors.size();
  const LevelFormat& format = Format(errors);
  // Load's own result is not kept, so a grown error list is the sign of bad tables. Expansion
  // stops here because it would otherwise work with incomplete link kinds.
  if (errors.size() != before) return false;
  LevelExpander expander(loader_.Assets(), format);
  return expander.Expand(doc, std::string(name), label, bookmark, scene, errors);
}

bool LevelSceneBuilder::Expand(std::string_view name, const LevelBookmark* bookmark, json& scene,
                               std::vector<std::string>& errors) {
  const std::string file = LevelFile(name);
  const std::string label = engine::AssetDatabase::Label(file);
  // Two sources for one name are refused before anything is read. Build prefers the level file, so
  // without this test the scene file would be ignored silently.
  if (loader_.Assets().SceneExists(name)) {
    errors.push_back(label + ": the level also has a scene file, " +
                     engine::AssetDatabase::Label("scenes/" + std::string(name) + ".json") +
                     " (a level has one source: delete one of them)");
    return false;
  }
  json doc;
  std::string error;
  if (!loader_.Assets().ReadJson(file, doc, error)) {
    errors.push_back(error);
    return false;
  }
  return ExpandDocument(doc, name, label, bookmark, scene, errors);
}

bool LevelSceneBuilder::Build(engine::Scene& scene, std::string& error) {
  const std::string& name = scene.Name();
  if (!HasLevelFile(name)) return loader_.Build(scene, error);
  std::vector<std::string> errors;
  json expanded;
  // A bookmark made for another level is passed as null, which expands this level in full.
  if (Expand(name, bookmark_ && bookmark_->AppliesTo(name) ? bookmark_ : nullptr, expanded, errors)) {
    const std::string label = engine::AssetDatabase::Label(LevelFile(name));
    if (loader_.BuildFromJson(scene, expanded, label, errors, /*runContainerHook=*/true)) return true;
    // The list is local to this call, so rewriting starts at 0; messages from a failed Expand skip
    // this step.
    Locate(errors, 0, label);
  }
  error = Join(errors);
  return false;
}

bool LevelSceneBuilder::Check(std::string_view name, std::vector<std::string>& errors) {
  const size_t start = errors.size();
  // The autopilot plan is not part of the scene; the check reads it too.
  json doc;
  std::string error;
  // The plan is checked first so that its problems are listed even when the expansion fails. A
  // read error is dropped here because Expand reads the same file again and reports it.
  if (loader_.Assets().ReadJson(LevelFile(name), doc, error))
    LevelExpander::CheckPlan(doc, engine::AssetDatabase::Label(LevelFile(name)), errors);
  json expanded;
  if (!Expand(name, nullptr, expanded, errors)) return false;
  engine::Scene scratch(std::string(name), nullptr);
  const std::string label = engine::AssetDatabase::Label(LevelFile(name));
  // Marks where the loader's messages begin, so that Locate leaves the caller's, the plan's and
  // the expander's lines alone.
  const size_t before = errors.size();
  if (!loader_.BuildFromJson(scratch, expanded, label, errors, /*runContainerHook=*/false)) {
    Locate(errors, before, label);
    return false;
  }
  // A successful build is not enough: plan problems found above, or messages the loader appended
  // while succeeding, also fail the check.
  return errors.size() == start;
}

bool LevelSceneBuilder::BuildFromText(engine::Scene& scene, std::string_view text, const std::string& label,
                                      std::vector<std::string>& errors) {
  json doc;
  std::string error;
  if (!engine::JsonFile::Parse(text, doc, error)) {
    errors.push_back(label + ": " + error);
    return false;
  }
  json expanded;
  // The scene's own name serves as the level name, and no bookmark is applied even if the builder
  // holds one.
  if (!ExpandDocument(doc, scene.Name(), label, nullptr, expanded, errors)) return false;
  const size_t before = errors.size();
  if (loader_.BuildFromJson(scene, expanded, label, errors, /*runContainerHook=*/false)) return true;
  Locate(errors, before, label);
  return false;
}

bool LevelSceneBuilder::ResolveBookmark(const std::string& level, const std::string& wave, LevelBookmark& out,
                                        std::string& error) {
  if (!HasLevelFile(level)) {
    error = "--wave " + wave + ": the scene \"" + level + "\" has no level file (" +
            engine::AssetDatabase::Label(LevelFile(level)) + "); --wave goes with --scene LEVEL";
    return false;
  }
  json doc;
  if (!loader_.Assets().ReadJson(LevelFile(level), doc, error)) return false;
  const std::vector<LevelExpander::WaveMark> waves = LevelExpander::Waves(doc);
  std::string names;
  // Builds the list for the failure message, numbered from 1 as the option counts, for example: 1
  // "Intro", 2 "Laserer".
  for (size_t i = 0; i < waves.size(); ++i)
    names += (i ? ", " : "") + std::to_string(i + 1) + " \"" + waves[i].name + "\"";
  size_t index = waves.size();
  // The loop does not stop at a match, so when two waves share a name the later one is taken.
  for (size_t i = 0; i < waves.size(); ++i)
    if (waves[i].name == wave) index = i;
  // A number is tried only when no wave has that name, so a wave called "2" wins over the second
  // wave. At most five digits are accepted, which keeps stoul within range.
  if (index == waves.size() && !wave.empty() && std::all_of(wave.begin(), wave.end(), ::isdigit) &&
      wave.size() < 6) {
    const size_t n = std::stoul(wave);
    // Numbers count from 1: with four waves "3" gives index 2, while "0" and "5" leave the index
    // at waves.size() and lead to the message below.
    if (n >= 1 && n <= waves.size()) index = n - 1;
  }
  if (index == waves.size()) {
    error = "--wave " + wave + ": " + level + " has no such wave (its waves: " + names + ")";
    return false;
  }
  // `out` is written only after the wave is found, so a failed call leaves it unchanged.
  out.level = level;
  out.wave = waves[index].name;
  out.waveIndex = index;
  out.cutSeconds = waves[index].at;
  return true;
}

}  // namespace game
