/*
 * Runs the asset loaders over a folder and turns their messages into a printed list and a count.
 * Every message goes through one local function, `report`, which drops repeats. Settings are
 * loaded first, then one asset database and one scene loader serve the prefab, scene and level
 * checks, and the remaining asset kinds follow. A broken asset does not stop the run; only a path
 * that is not a folder ends it early.
 */
#include "tools/CheckAssets.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldTraits.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/MidiMusic.h"
#include "engine/audio/SfxSynth.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Script.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteCache.h"
#include "game/core/GameSettingsInstaller.h"
#include "game/core/LevelSettings.h"
#include "game/levels/LevelSceneBuilder.h"

namespace tools {

namespace {

namespace fs = std::filesystem;

// Regular files under `dir` (recursively) whose names end in `suffix`, sorted.
std::vector<fs::path> FilesEndingIn(const fs::path& dir, std::string_view suffix) {
  std::vector<fs::path> files;
  std::error_code ec;
  // A missing folder gives an empty list, not an error, so an asset kind the project lacks simply
  // counts as 0.
  if (!fs::is_directory(dir, ec)) return files;
  // Stepping with increment(ec) instead of ++ keeps a file system error from throwing: the walk
  // ends there and the files found so far are kept.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec) && it->path().filename().string().ends_with(suffix))
      files.push_back(it->path());
  // Directory order is unspecified; sorting makes the output the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

// Splits a message that holds several errors so that each line is compared and counted on its own.
// Empty lines are dropped: "a\n\nb" gives "a" and "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

int CheckAssets(const fs::path& assetsDir, std::ostream& out) {
  return CheckAssets(assetsDir, engine::ComponentRegistry::Default(), out);
}

int CheckAssets(const fs::path& assetsDir, const engine::ComponentRegistry& registry, std::ostream& out) {
  std::error_code ec;
  if (!fs::is_directory(assetsDir, ec)) {
    out << assetsDir.string() << ": not an asset folder\n";
    return 1;
  }
  std::set<std::string> reported;  // a broken prefab or level is named again by every file that uses it
  int errors = 0;
  auto report = [&](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      // insert returns false in `second` when the line is already there. Only identical text
      // counts as a repeat, so the same fault under two labels is two errors.
      if (!reported.insert(line).second) continue;
      out << line << '\n';
      errors++;
    }
  };
  std::string error;
  size_t settingsFiles = 0;

  // Settings first: scenes name the physics layers, so those names must be published before them.
  const fs::path physics = assetsDir / "settings/Physics.json";
  settingsFiles++;
  if (!engine::PhysicsSettings::Load(physics.string(), error)) report(Lines(error));
  // This file is optional: when absent it is neither an error nor counted. Physics.json and the
  // game settings are counted before loading, whatever the result.
  if (const fs::path layers = assetsDir / "settings/SortingLayers.json"; fs::exists(layers, ec)) {
    settingsFiles++;
    engine::SortingLayers sorting;
    if (!sorting.Load(layers, error)) report(Lines(error));
  }
  settingsFiles++;
  if (!game::GameSettingsInstaller::Load(assetsDir, error)) report(Lines(error));
  // Every level file, also those the game settings do not name yet.
  const fs::path levelsDir = assetsDir / game::GameSettingsInstaller::kLevelsFolder;
  for (const fs::path& file : FilesEndingIn(levelsDir, ".json")) {
    settingsFiles++;
    // generic_string gives forward slashes on every platform, so labels read the same everywhere.
    const std::string label =
        engine::AssetDatabase::Label(fs::relative(file, assetsDir, ec).generic_string());
    nlohmann::json json;
    if (!engine::JsonFile::Read(file, json, error)) {
      report({label + ": " + error});
      // Without parsed JSON there are no fields to check, so go on to the next file.
      continue;
    }
    game::LevelSettings level;
    engine::LoadContext ctx(label, nullptr, nullptr);
    engine::FieldTraits<game::LevelSettings>::Load(level, json, ctx);
    // Field errors gather in the context while loading; an empty list adds nothing to the count.
    report(ctx.Errors());
  }

  // Created after the settings, because the prefabs and scenes loaded through it may use the layer
  // names published above.
  engine::AssetDatabase assets(assetsDir, &registry);
  engine::SceneLoader loader(assets);
  const std::vector<std::string> prefabs = assets.PrefabPaths();
  for (const std::string& p : prefabs) {
    if (assets.Prefab(p, error)) continue;
    // The stored list is preferred since it has a line for each problem. When it is absent or
    // empty, the single error text is used, so a failed prefab is always passed to `report`.
    if (const std::vector<std::string>* lines = assets.PrefabErrors(p); lines && !lines->empty())
      report(*lines);
    else
      report({error});
  }
  std::vector<std::string> scenes = assets.SceneNames();
  for (const std::string& s : scenes) {
    std::vector<std::string> lines;
    if (!loader.Check(s, lines)) report(lines);
  }
  // Level files: each expanded and built as the game would (a level's scene file, if it also has
  // one, is reported there).
  game::LevelSceneBuilder levels(loader);
  for (const std::string& name : levels.LevelNames()) {
    std::vector<std::string> lines;
    if (!levels.Check(name, lines)) report(lines);
    // A level without a scene file of its own still counts as a scene, and a name in both lists
    // counts once: scenes A and B with levels B and C make 3.
    if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) scenes.push_back(name);
  }

  std::vector<std::string> lines;
  engine::ValidateAllSprites(assetsDir, lines);
  engine::ValidateAllAnimations(assetsDir, lines);
  report(lines);
  // These two counts serve only the summary; the errors come from the validators above.
  const size_t sprites = FilesEndingIn(assetsDir / "sprites", ".svg").size();
  const size_t animations = FilesEndingIn(assetsDir / "anim", ".json").size();

  const std::vector<fs::path> sounds = FilesEndingIn(assetsDir / "sounds", ".json");
  // The message is passed whole, not through Lines, so each broken sound adds at most one error.
  for (const fs::path& file : sounds)
    if (!engine::SfxSynth::LoadFile(file, error)) report({error});
  const std::vector<fs::path> songs = FilesEndingIn(assetsDir / "music", ".mid");
  for (const fs::path& file : songs)
    if (!engine::MidiMusic::CheckFile(file, error)) report({error});
  const std::vector<fs::path> scripts = FilesEndingIn(assetsDir / "autopilot", ".json");
  for (const fs::path& file : scripts)
    if (!engine::Script::Load(file.string(), error)) report({error});

  // The totals are of files examined, including those that failed.
  out << "Checked " << Plural(scenes.size(), "scene", "scenes") << ", "
      << Plural(prefabs.size(), "prefab", "prefabs") << ", "
      << Plural(settingsFiles, "settings file", "settings files") << ", "
      << Plural(sprites, "sprite", "sprites") << ", "
      << Plural(animations, "animation file", "animation files") << ", "
      << Plural(sounds.size(), "sound", "sounds") << ", " << Plural(songs.size(), "song", "songs") << " and "
      << Plural(scripts.size(), "script", "scripts") << ": ";
  if (errors == 0)
    out << "no errors\n";
  else
    out << errors << (errors == 1 ? " error\n" : " errors\n");
  return errors;
}

}  // namespace tools
