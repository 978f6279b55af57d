#pragma once
// State of reading one scene or prefab file: its name, where in it the value being read sits (object
// path and field path), every error found so far and the references waiting for the whole tree.
//
// Errors read "FILE: OBJECTPATH: Component.field: message" (parts that do not apply are left out).
// Loading goes on after an error so one pass reports every problem; a file with errors is not used.
//
// References: a Ref field only records what it names while the tree is being built; once every
// object of the file exists, ResolveReferences looks each one up, in the order they were read, and
// hands the target to the field's fix. A fix whose component died in between (replaced transform)
// is dropped. Errors raised by a fix name the place the reference was written, not the target.
#include <fmt/format.h>
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class AssetDatabase;
class ComponentRegistry;
class Component;
class GameObject;
class Object;

class LoadContext {
public:
  LoadContext(std::string file, AssetDatabase* assets, const ComponentRegistry* registry);
  LoadContext(const LoadContext&) = delete;
  LoadContext& operator=(const LoadContext&) = delete;

  // "assets/scenes/Map.json".
  const std::string& File() const { return file_; }
  // The asset folder (prefab references, asset handles); null only for contexts made in code.
  AssetDatabase* Assets() const { return assets_; }
  const ComponentRegistry* Registry() const { return registry_; }

  // Where the value being read sits.
  void SetObjectPath(std::string path) { objectPath_ = std::move(path); }
  const std::string& ObjectPath() const { return objectPath_; }
  const std::string& FieldPath() const { return fieldPath_; }
  void SetFieldPath(std::string path) { fieldPath_ = std::move(path); }

  // Extends the field path while alive: a name appends ".name" ("name" when the path is empty), an
  // index appends "[index]".
  class FieldScope {
  public:
    FieldScope(LoadContext& ctx, std::string_view name);
    FieldScope(LoadContext& ctx, size_t index);
    ~FieldScope();
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

  private:
    LoadContext& ctx_;
    size_t restore_;
  };

  void Error(std::string_view message);
  template <class T, class... A>
  void Error(fmt::format_string<T, A...> f, T&& first, A&&... rest) {
    Error(std::string_view(fmt::format(f, std::forward<T>(first), std::forward<A>(rest)...)));
  }
  // A line that is complete already (an error of a prefab file this file uses); a line that is
  // listed already is not repeated.
  void AddFormattedError(std::string line);
  const std::vector<std::string>& Errors() const { return errors_; }
  size_t ErrorCount() const { return errors_.size(); }
  bool Failed() const { return !errors_.empty(); }
  // Every error, one per line.
  std::string JoinedErrors() const;

  // What a reference resolved to.
  struct Target {
    GameObject* object = nullptr;
    Component* component = nullptr;  // set when the reference named a component ("Path#Type")
    std::string_view typeName;       // the registered name of that component type
    std::string_view text;           // the reference as written, quoted for messages
  };
  using Fix = std::function<void(const Target& target, LoadContext& ctx)>;

  // The object whose fields are being read; deferred fixes are dropped if it dies before resolution.
  void SetOwner(const Object* owner);
  // "Root/Child" or "Root/Child#Type", resolved among the file's roots.
  void DeferPath(std::string path, Fix fix);
  // The root of prefab asset `prefabPath` ("Enemies/Drone").
  void DeferPrefab(std::string prefabPath, Fix fix);
  size_t PendingReferences() const { return pending_.size(); }
  void ResolveReferences(const std::vector<GameObject*>& roots);

  // Looks up "Root/Child" or "Root/Child#Type" among `roots`. False with a message when it names
  // nothing (or an unknown type, or a type the object does not have).
  bool ResolvePath(std::string_view text, const std::vector<GameObject*>& roots, Target& out,
                   std::string& error) const;

  // The registered name of a type for messages ("Gun"); "GameObject"/"Transform" for those.
  std::string TypeLabel(const std::type_info& type) const;
  // Text from the file made safe and quoted for a message.
  static std::string Quote(std::string_view text);

private:
  struct Pending {
    std::string text;
    bool prefab = false;
    std::string objectPath;
    std::string fieldPath;
    std::shared_ptr<bool> ownerAlive;
    Fix fix;
  };
  void Defer(std::string text, bool prefab, Fix fix);

  std::string file_;
  AssetDatabase* assets_;
  const ComponentRegistry* registry_;
  std::string objectPath_;
  std::string fieldPath_;
  std::shared_ptr<bool> ownerAlive_;
  std::vector<std::string> errors_;
  std::vector<Pending> pending_;
};

}  // namespace engine
