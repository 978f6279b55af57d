/*
 * Maps asset names to JSON files under the root and caches prefab templates by path. Prefab and
 * PrefabFor go through Ensure, which loads a path on its first request and keeps the outcome, be
 * it a tree, errors or a missing file. Building a tree can ask for further prefabs, so loads nest;
 * loadingChain_ holds the paths in progress, outermost first, and serves cycle messages and the
 * depth limit. A record's loading flag and building pointer tell nested requests what may be used
 * already.
 */
#include "engine/assets/AssetDatabase.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#ifndef NF_SOURCE_DIR
// Without a source folder from the build, the default root is assets below the working directory.
#define NF_SOURCE_DIR "."
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string PrefabFile(std::string_view path) { return "prefabs/" + std::string(path) + ".json"; }

// Turns files into asset names: Levels/Level-0.json below the folder becomes "Levels/Level-0". A
// missing folder gives an empty list, and a failure while walking ends the walk with the names
// found so far. The sort is needed because directory order is unspecified.
std::vector<std::string> ListJson(const fs::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    fs::path rel = it->path().lexically_relative(dir);
    rel.replace_extension();
    std::string name = rel.generic_string();
    if (AssetDatabase::ValidName(name)) out.push_back(std::move(name));
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

AssetDatabase::AssetDatabase(fs::path root, const ComponentRegistry* registry)
    : root_(std::move(root)), registry_(registry ? registry : &ComponentRegistry::Default()) {}

AssetDatabase::~AssetDatabase() = default;

fs::path AssetDatabase::DefaultRoot() { return fs::path(NF_SOURCE_DIR) / "assets"; }

void AssetDatabase::SetRoot(fs::path root) {
  ClearPrefabs();
  root_ = std::move(root);
}

std::string AssetDatabase::Label(std::string_view relativePath) { return "assets/" + std::string(relativePath); }

// Checks segment by segment. A leading, trailing or doubled slash yields an empty segment and
// fails, so "/a", "a/" and "a//b" are refused.
bool AssetDatabase::ValidName(std::string_view name) {
  if (name.empty()) return false;
  size_t start = 0;
  while (true) {
    size_t slash = name.find('/', start);
    std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == 0x7f) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

bool AssetDatabase::ReadJson(std::string_view relativePath, nlohmann::json& out, std::string& error) const {
  std::string why;
  if (JsonFile::Read(root_ / fs::path(std::string(relativePath)), out, why)) return true;
  error = Label(relativePath) + ": " + why;
  return false;
}

// The record goes into the map before its file is read. A request for the same path from inside
// that load then finds a loading record and does not start the load again.
AssetDatabase::PrefabRecord& AssetDatabase::Ensure(std::string_view path) {
  auto it = prefabs_.find(path);
  if (it != prefabs_.end()) return it->second;
  it = prefabs_.emplace(std::string(path), PrefabRecord{}).first;  // map nodes stay put during nested loads
  LoadPrefab(it->first, it->second);
  return it->second;
}

// Leaves the record with a root, with errors, or marked missing. The path joins the chain and the
// flag is set before any parsing, and both are undone on the common way out, so no return may be
// added between.
void AssetDatabase::LoadPrefab(const std::string& path, PrefabRecord& record) {
  const std::string file = PrefabFile(path);
  std::error_code ec;
  if (!fs::is_regular_file(root_ / fs::path(file), ec)) {
    record.missing = true;
    return;
  }
  record.loading = true;
  loadingChain_.push_back(path);
  LoadContext ctx(Label(file), this, registry_);
  std::unique_ptr<GameObject> root;
  nlohmann::json doc;
  std::string error;
  if (!ReadJson(file, doc, error)) {
    ctx.AddFormattedError(error);
  } else if (!doc.is_object()) {
    ctx.Error("a prefab file is an object with an \"objects\" list holding its one root, got {}", doc.type_name());
  } else {
    // Bad keys are reported without stopping, so one load also collects the errors of the object
    // tree.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (it.key() == "objects") continue;
      LoadContext::FieldScope scope(ctx, EscapeForLog(it.key()));
      ctx.Error(it.key() == "installers" ? "installers belong to scene files, not prefabs"
                                         : "unknown key (a prefab file has \"objects\" only)");
    }
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array() || objects->size() != 1) {
      ctx.Error("a prefab file lists exactly one root object in \"objects\"");
    } else {
      ObjectTreeBuilder builder(*this, ctx);
      // Publishes the root while its children are still being read, which lets references back to
      // this prefab resolve during the build.
      builder.SetRootHook([&record](GameObject& r) { record.building = &r; });
      auto roots = builder.BuildRoots(*objects);
      if (!roots.empty() && roots[0]) {
        root = std::move(roots[0]);
        // Runs once the whole tree exists, so a reference may point at an object listed later in
        // the file.
        ctx.ResolveReferences({root.get()});
      }
    }
  }
  record.building = nullptr;
  record.loading = false;
  loadingChain_.pop_back();
  if (ctx.Failed()) record.errors = ctx.Errors();  // the partial tree is freed here: it never was in a scene
  else record.root = std::move(root);
}

// Starts at the first occurrence of the path, leaving out prefabs that merely led to the cycle:
// with the chain X, A, B and the path A it gives "A -> B -> A".
std::string AssetDatabase::CycleText(std::string_view path) const {
  std::string chain;
  auto it = std::find(loadingChain_.begin(), loadingChain_.end(), path);
  for (; it != loadingChain_.end(); ++it) chain += *it + " -> ";
  return chain + std::string(path);
}

GameObject* AssetDatabase::Prefab(std::string_view path, std::string& error) {
  if (!ValidName(path)) {
    error = "prefab path " + LoadContext::Quote(path) + " is not a name inside assets/prefabs";
    return nullptr;
  }
  PrefabRecord& r = Ensure(path);
  if (r.loading) {
    if (r.building) return r.building;
    error = "prefab cycle: " + CycleText(path);
    return nullptr;
  }
  if (r.root) return r.root.get();
  if (r.missing) {
    error = "no prefab " + LoadContext::Quote(path) + " (" + Label(PrefabFile(path)) + " does not exist)";
    return nullptr;
  }
  error.clear();
  for (const std::string& e : r.errors) error += (error.empty() ? "" : "\n") + e;
  return nullptr;
}

// A template still being built is handed out only for a reference, since copying a half-read tree
// would lose what is yet to come.
GameObject* AssetDatabase::PrefabFor(std::string_view path, LoadContext& ctx, bool nested) {
  if (!ValidName(path)) {
    ctx.Error("prefab path {} is not a name inside assets/prefabs", LoadContext::Quote(path));
    return nullptr;
  }
  // Only a path without a record can start another load, so known prefabs pass at any depth. With
  // 32 loads in progress a new one is refused before Ensure, which leaves no record, and the path
  // can still load later from a shallower place.
  if (loadingChain_.size() >= kMaxPrefabNesting && prefabs_.find(path) == prefabs_.end()) {
    std::string chain;
    for (const std::string& p : loadingChain_) chain += p + " -> ";
    ctx.Error("prefabs are nested more than {} deep: {}{}", kMaxPrefabNesting, chain, path);
    return nullptr;
  }
  PrefabRecord& r = Ensure(path);
  if (r.loading) {
    if (!nested && r.building) return r.building;
    ctx.Error("prefab cycle: {}", CycleText(path));
    return nullptr;
  }
  if (r.root) return r.root.get();
  if (r.missing) {
    ctx.Error("no prefab {} ({} does not exist)", LoadContext::Quote(path), Label(PrefabFile(path)));
    return nullptr;
  }
  // The prefab's own errors come first, because the closing message refers to them as above.
  for (const std::string& e : r.errors) ctx.AddFormattedError(e);
  ctx.Error("prefab {} could not be loaded (errors of {} above)", LoadContext::Quote(path), Label(PrefabFile(path)));
  return nullptr;
}

// A missing file also gives a non-null result, but with an empty list, as its record carries only
// the missing flag.
const std::vector<std::string>* AssetDatabase::PrefabErrors(std::string_view path) const {
  auto it = prefabs_.find(path);
  if (it == prefabs_.end() || it->second.root || it->second.loading) return nullptr;
  return &it->second.errors;
}

void AssetDatabase::ClearPrefabs() {
  if (!loadingChain_.empty()) return;  // never drop templates in the middle of a load
  prefabs_.clear();
}

bool AssetDatabase::SceneExists(std::string_view name) const {
  std::error_code ec;
  return ValidName(name) && fs::is_regular_file(root_ / fs::path("scenes/" + std::string(name) + ".json"), ec);
}

bool AssetDatabase::PrefabExists(std::string_view path) const {
  std::error_code ec;
  return ValidName(path) && fs::is_regular_file(root_ / fs::path(PrefabFile(path)), ec);
}

std::vector<std::string> AssetDatabase::SceneNames() const { return ListJson(root_ / "scenes"); }

std::vector<std::string> AssetDatabase::PrefabPaths() const { return ListJson(root_ / "prefabs"); }

}  // namespace engine
