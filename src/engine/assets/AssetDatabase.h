#pragma once
// The asset folder: JSON files under it, scene names, and the prefab templates.
//
// Root: by default the repository's assets/ (NF_SOURCE_DIR "/assets"); the program passes the folder
// next to its binary when there is one. Files are named in messages as "assets/<path below root>".
//
// Prefab templates ("Enemies/Drone" = assets/prefabs/Enemies/Drone.json) are loaded on first use and
// kept for the database's lifetime, detached: they are in no scene and never active, so they never
// Awake; Instantiate copies them. A prefab that failed to load keeps its errors and is not retried.
// The database must outlive every scene whose fields point at its templates (SetRoot and
// ClearPrefabs drop the templates; references to them then read as empty).
//
// Cycles: a prefab whose tree contains an instance of a prefab that is still being built (A holds B
// holds A) is a load error naming the chain "A -> B -> A". A reference field ({"prefab": ...}) to a
// prefab being built gets its template root, which exists from the start of the build (a spawner may
// point at its own prefab, or a gun nested in a prefab at the prefab holding it).
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry;
class GameObject;
class LoadContext;

class AssetDatabase {
public:
  // Prefabs inside prefabs deeper than this are a load error.
  static constexpr size_t kMaxPrefabNesting = 32;

  // `registry` nullptr: ComponentRegistry::Default().
  explicit AssetDatabase(std::filesystem::path root = DefaultRoot(), const ComponentRegistry* registry = nullptr);
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  static std::filesystem::path DefaultRoot();
  const std::filesystem::path& Root() const { return root_; }
  // Drops every cached template.
  void SetRoot(std::filesystem::path root);
  const ComponentRegistry& Registry() const { return *registry_; }

  // "assets/" + relative path, the name files carry in messages.
  static std::string Label(std::string_view relativePath);
  // True for a relative asset name that stays inside its folder: non-empty segments separated by
  // '/', none of them "." or "..", no backslashes or control characters.
  static bool ValidName(std::string_view name);

  // Reads assets/<relativePath> (comments allowed). On failure: false and a message naming the file,
  // with line and column for malformed JSON.
  bool ReadJson(std::string_view relativePath, nlohmann::json& out, std::string& error) const;

  // The template of a prefab; nullptr with every error, one per line.
  GameObject* Prefab(std::string_view path, std::string& error);
  // For the loader: the template, with errors added to `ctx` at its current place. `nested`: the
  // template's tree is copied into the file being loaded (a prefab still being built is a cycle).
  GameObject* PrefabFor(std::string_view path, LoadContext& ctx, bool nested);
  // Errors of a prefab that failed to load; nullptr when it loaded or was never tried.
  const std::vector<std::string>* PrefabErrors(std::string_view path) const;
  void ClearPrefabs();

  bool SceneExists(std::string_view name) const;
  bool PrefabExists(std::string_view path) const;
  // Every scene name ("Map", "Levels/Level-0") and prefab path, sorted, for the asset check.
  std::vector<std::string> SceneNames() const;
  std::vector<std::string> PrefabPaths() const;

private:
  struct PrefabRecord {
    std::unique_ptr<GameObject> root;
    GameObject* building = nullptr;  // the root while the rest of the file is read
    std::vector<std::string> errors;
    bool loading = false;
    bool missing = false;  // no such file
  };
  // The record of `path`, loading it first when it was never tried (a record being loaded is
  // returned as it is).
  PrefabRecord& Ensure(std::string_view path);
  void LoadPrefab(const std::string& path, PrefabRecord& record);
  std::string CycleText(std::string_view path) const;

  std::filesystem::path root_;
  const ComponentRegistry* registry_;
  std::map<std::string, PrefabRecord, std::less<>> prefabs_;
  std::vector<std::string> loadingChain_;
};

}  // namespace engine
