#include "tools/CheckAssets.h"

#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"

namespace tools {

int CheckAssets(const std::filesystem::path& assetsDir, std::ostream& out) {
  return CheckAssets(assetsDir, engine::ComponentRegistry::Default(), out);
}

int CheckAssets(const std::filesystem::path& assetsDir, const engine::ComponentRegistry& registry, std::ostream& out) {
  std::error_code ec;
  if (!std::filesystem::is_directory(assetsDir, ec)) {
    out << assetsDir.string() << ": not an asset folder\n";
    return 1;
  }
  engine::AssetDatabase assets(assetsDir, &registry);
  engine::SceneLoader loader(assets);
  std::set<std::string> reported;  // a broken prefab is named again by every file that uses it
  int errors = 0;
  auto report = [&](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      if (!reported.insert(line).second) continue;
      out << line << '\n';
      errors++;
    }
  };

  const std::vector<std::string> prefabs = assets.PrefabPaths();
  for (const std::string& p : prefabs) {
    std::string error;
    if (assets.Prefab(p, error)) continue;
    if (const std::vector<std::string>* lines = assets.PrefabErrors(p); lines && !lines->empty()) report(*lines);
    else report({error});
  }
  const std::vector<std::string> scenes = assets.SceneNames();
  for (const std::string& s : scenes) {
    std::vector<std::string> lines;
    if (!loader.Check(s, lines)) report(lines);
  }
  out << "Checked " << scenes.size() << " scenes and " << prefabs.size() << " prefabs: ";
  if (errors == 0) out << "no errors\n";
  else out << errors << (errors == 1 ? " error\n" : " errors\n");
  return errors;
}

}  // namespace tools
