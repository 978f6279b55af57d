/*
 * Turns the JSON entries of a scene or prefab file into detached object trees. Build handles one
 * entry: MakeObject creates the object or clones a prefab, then placement keys, components,
 * children and overrides are applied in that order, with BuildChildren calling Build again for
 * nested entries. Problems go to the shared LoadContext and reading continues, so one pass can
 * report many of them. References found in fields are only recorded there, to be resolved once all
 * roots exist.
 */
#include "engine/assets/ObjectTreeBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/HierarchyStaging.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace engine {

using json = nlohmann::json;

namespace {

// The keys that object entries and object overrides have in common; ApplyObjectKeys reads all six.
constexpr std::array<std::string_view, 6> kPlacementKeys{"active", "layer", "tag", "position", "rotation", "scale"};

bool IsPlacementKey(std::string_view key) {
  return std::find(kPlacementKeys.begin(), kPlacementKeys.end(), key) != kPlacementKeys.end();
}

// Moves the context to another place for its lifetime.
class Location {
public:
  // The old paths are copied in the initialiser list, before the body overwrites them. Unlike
  // FieldScope, which extends the field path, this replaces both paths, so errors inside are
  // reported from the new object without the outer field names.
  Location(LoadContext& ctx, std::string objectPath, std::string fieldPath = {})
      : ctx_(ctx), object_(ctx.ObjectPath()), field_(ctx.FieldPath()) {
    ctx_.SetObjectPath(std::move(objectPath));
    ctx_.SetFieldPath(std::move(fieldPath));
  }
  ~Location() {
    ctx_.SetObjectPath(std::move(object_));
    ctx_.SetFieldPath(std::move(field_));
  }
  Location(const Location&) = delete;
  Location& operator=(const Location&) = delete;

private:
  LoadContext& ctx_;
  std::string object_, field_;
};

// "Enemies/Drone" gives "Drone"; a path without a slash is returned whole.
std::string LastSegment(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

ObjectTreeBuilder::ObjectTreeBuilder(AssetDatabase& assets, LoadContext& ctx)
    : assets_(assets), ctx_(ctx), registry_(assets.Registry()) {}

// Borrowed pointers in the same order; `roots` keeps ownership.
std::vector<GameObject*> ObjectTreeBuilder::RawRoots(const std::vector<std::unique_ptr<GameObject>>& roots) {
  std::vector<GameObject*> out;
  out.reserve(roots.size());
  for (const auto& r : roots) out.push_back(r.get());
  return out;
}

// An entry that is not an object adds no root but does not stop the rest, so a root's position in
// the result can differ from its index in the file.
std::vector<std::unique_ptr<GameObject>> ObjectTreeBuilder::BuildRoots(const json& objects) {
  std::vector<std::unique_ptr<GameObject>> roots;
  LoadContext::FieldScope scope(ctx_, "objects");
  if (!objects.is_array()) {
    ctx_.Error("expected an array of object entries, got {}", objects.type_name());
    return roots;
  }
  for (size_t i = 0; i < objects.size(); ++i) {
    LoadContext::FieldScope index(ctx_, i);
    std::unique_ptr<GameObject> root;
    Build(objects[i], nullptr, root);
    if (root) roots.push_back(std::move(root));
  }
  return roots;
}

// Returns the new object, owned by `parent` or, without one, by `rootOut`. `isInstance` ends up
// true only if a prefab was really cloned.
GameObject* ObjectTreeBuilder::MakeObject(const json& desc, GameObject* parent, std::unique_ptr<GameObject>& rootOut,
                                          bool& isInstance) {
  std::string name;
  bool named = false;
  // The object does not exist yet, so errors here are placed by entry, such as "objects[2].name"
  // or, inside a parent, "children[1].name". A bad name is reported and then treated as absent.
  if (auto n = desc.find("name"); n != desc.end()) {
    LoadContext::FieldScope scope(ctx_, "name");
    if (!n->is_string()) {
      ctx_.Error("expected a string, got {}", n->type_name());
    } else if (n->get_ref<const std::string&>().empty()) {
      ctx_.Error("an object name cannot be empty");
    } else if (n->get_ref<const std::string&>().find('/') != std::string::npos) {
      ctx_.Error("object names cannot contain '/' (paths use it)");
    } else {
      name = n->get<std::string>();
      named = true;
    }
  }

  std::unique_ptr<GameObject> made;
  auto prefab = desc.find("prefab");
  isInstance = prefab != desc.end();
  if (isInstance) {
    const GameObject* tmpl = nullptr;
    if (!prefab->is_string()) {
      LoadContext::FieldScope scope(ctx_, "prefab");
      ctx_.Error("expected a prefab path string (\"Folder/Name\"), got {}", prefab->type_name());
    } else {
      const std::string& path = prefab->get_ref<const std::string&>();
      // The path is put together by hand because there is no object to ask. Under "Map/Spawns", an
      // unnamed instance of "Enemies/Drone" is reported as "Map/Spawns/Drone".
      const std::string shown = named ? name : LastSegment(path);
      Location at(ctx_, parent ? parent->Path() + "/" + shown : shown, "prefab");
      tmpl = assets_.PrefabFor(path, ctx_, /*nested=*/true);
    }
    if (tmpl) {
      // The map is needed only while cloning, as overrides find their targets by path. The hooks
      // that Instantiate calls do not run for this copy.
      CloneContext map;
      made = CloneDetached(*tmpl, registry_, map);
    } else {
      // Stands in for the missing copy so the rest of the entry is still checked.
      made = std::make_unique<GameObject>(named ? name : "GameObject");
      isInstance = false;
    }
    // Without a name in the entry the copy keeps the template's. Renaming comes before insertion,
    // so Path() is right from the start.
    if (named) made->SetName(name);
  } else {
    made = std::make_unique<GameObject>(named ? name : "GameObject");
  }
  if (parent) return HierarchyStaging::Adopt(*parent, std::move(made));
  rootOut = std::move(made);
  return rootOut.get();
}

// Returns null only for an entry that is not a JSON object. Any other entry yields an object, even
// if parts of it were reported as errors.
GameObject* ObjectTreeBuilder::Build(const json& desc, GameObject* parent, std::unique_ptr<GameObject>& rootOut) {
  if (!desc.is_object()) {
    ctx_.Error("expected an object entry, got {}", desc.type_name());
    return nullptr;
  }
  bool instance = false;
  GameObject* object = MakeObject(desc, parent, rootOut, instance);
  // Differs from `instance` when the prefab could not be loaded: "overrides" is then skipped
  // quietly, since the entry did ask for a prefab and that failure has been dealt with already.
  const bool wantedInstance = desc.contains("prefab");

  // Runs for roots only, before this entry's placement, components and children are read. A prefab
  // instance already holds its cloned content here.
  if (!parent && rootHook_) rootHook_(*object);
  Location at(ctx_, object->Path());
  ctx_.SetOwner(nullptr);
  // Unknown keys are reported first, in a pass of their own, because the steps below look up just
  // the keys they know and would pass over a misspelt one.
  for (auto it = desc.begin(); it != desc.end(); ++it) {
    const std::string& key = it.key();
    if (key == "name" || key == "prefab" || key == "components" || key == "children" || IsPlacementKey(key)) continue;
    if (key == "overrides" && wantedInstance) continue;
    LoadContext::FieldScope scope(ctx_, EscapeForLog(key));
    if (key == "overrides") ctx_.Error("overrides belong to prefab instances (entries with \"prefab\")");
    else ctx_.Error("unknown key");
  }
  ApplyObjectKeys(*object, desc);
  if (auto c = desc.find("components"); c != desc.end()) AddComponents(*object, *c);
  if (auto c = desc.find("children"); c != desc.end()) BuildChildren(*object, *c);
  // Overrides come last so their paths can also reach children and components that this entry
  // itself added to the instance.
  if (instance) {
    if (auto o = desc.find("overrides"); o != desc.end()) ApplyOverrides(*object, *o);
  }
  return object;
}

// Used for object entries and for overrides alike. A missing key leaves the object's value alone,
// which is how an instance keeps its prefab's placement.
void ObjectTreeBuilder::ApplyObjectKeys(GameObject& object, const json& desc) {
  if (auto it = desc.find("active"); it != desc.end()) {
    LoadContext::FieldScope scope(ctx_, "active");
    if (it->is_boolean()) object.SetActive(it->get<bool>());
    else ctx_.Error("expected a boolean, got {}", it->type_name());
  }
  if (auto it = desc.find("layer"); it != desc.end()) {
    LoadContext::FieldScope scope(ctx_, "layer");
    if (it->is_string()) {
      int layer = Layers::NameToLayer(it->get_ref<const std::string&>());
      if (layer < 0) ctx_.Error("unknown layer {}", LoadContext::Quote(it->get_ref<const std::string&>()));
      else object.SetLayer(layer);
    } else if (it->is_number_integer() && !it->is_number_unsigned() && it->get<int64_t>() < 0) {
      // Negative numbers are caught apart, as reading them as unsigned below would turn -1 into a
      // huge value in the message.
      ctx_.Error("layer {} is outside 0..31", it->get<int64_t>());
    } else if (it->is_number_integer()) {
      // The range is checked at 64 bits before narrowing. Cast to int first, 4294967296 would
      // typically become 0 and pass as a valid layer.
      uint64_t layer = it->get<uint64_t>();
      if (layer >= static_cast<uint64_t>(Layers::kCount)) ctx_.Error("layer {} is outside 0..31", layer);
      else object.SetLayer(static_cast<int>(layer));
    } else {
      ctx_.Error("expected a layer name or a number 0..31, got {}", it->type_name());
    }
  }
  if (auto it = desc.find("tag"); it != desc.end()) {
    LoadContext::FieldScope scope(ctx_, "tag");
    if (it->is_string()) object.SetTag(it->get<std::string>());
    else ctx_.Error("expected a string, got {}", it->type_name());
  }
  Transform& t = object.transform();
  if (auto it = desc.find("position"); it != desc.end()) {
    LoadContext::FieldScope scope(ctx_, "position");
    // Load starts from the current value, so whatever it does not write is set back unchanged.
    Vec3 p = t.LocalPosition();
    FieldTraits<Vec3>::Load(p, *it, ctx_);
    t.SetLocalPosition(p);
  }
  if (auto it = desc.find("rotation"); it != desc.end()) {
    LoadContext::FieldScope scope(ctx_, "rotation");
    // An array holds Euler angles; anything else is read as one number, the turn about z. So 90
    // and [0, 0, 90] are both accepted forms.
    if (it->is_array()) {
      Vec3 e = t.LocalEulerAngles();
      FieldTraits<Vec3>::Load(e, *it, ctx_);
      t.SetLocalEulerAngles(e);
    } else {
      float z = t.LocalRotation();
      FieldTraits<float>::Load(z, *it, ctx_);
      t.SetLocalRotation(z);
    }
  }
  if (auto it = desc.find("scale"); it != desc.end()) {
    LoadContext::FieldScope scope(ctx_, "scale");
    Vec3 s = t.LocalScale();
    // Only an array of exactly two takes the 2D route, where [2, 3] becomes (2, 3, 1). Every other
    // value goes to the Vec3 loader, which also reports wrong shapes.
    if (it->is_array() && it->size() == 2) {
      Vec2 s2 = s;
      FieldTraits<Vec2>::Load(s2, *it, ctx_);
      s = {s2.x, s2.y, 1};  // a 2D scale leaves z at 1
    } else {
      FieldTraits<Vec3>::Load(s, *it, ctx_);
    }
    t.SetLocalScale(s);
  }
}

// A faulty entry is reported and skipped, and the ones after it are still added.
void ObjectTreeBuilder::AddComponents(GameObject& object, const json& list) {
  if (!list.is_array()) {
    LoadContext::FieldScope scope(ctx_, "components");
    ctx_.Error("expected an array of component entries, got {}", list.type_name());
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    const ComponentRegistry::Type* type = nullptr;
    {
      // These scopes end with the inner block, before any field is read. Errors about the entry
      // read "components[0]", while errors about its fields start with the type name, as in
      // "Gun.rate".
      LoadContext::FieldScope scope(ctx_, "components");
      LoadContext::FieldScope index(ctx_, i);
      if (!entry.is_object()) {
        ctx_.Error("expected a component entry {{\"type\": ...}}, got {}", entry.type_name());
        continue;
      }
      auto t = entry.find("type");
      if (t == entry.end() || !t->is_string()) {
        ctx_.Error("a component entry needs \"type\": the registered name of its component type");
        continue;
      }
      type = registry_.Find(t->get_ref<const std::string&>());
      if (!type) {
        ctx_.Error("unknown component type {}", LoadContext::Quote(t->get_ref<const std::string&>()));
        continue;
      }
      const Transform& current = object.transform();
      // A derived transform may replace only a plain one. An entry for plain Transform passes in
      // any case, because it adds nothing.
      if (type->isTransform && type->type != std::type_index(typeid(Transform)) && typeid(current) != typeid(Transform)) {
        ctx_.Error("a second transform ({}) on one object; an object has exactly one transform", type->name);
        continue;
      }
    }
    Component* component = nullptr;
    // Every object already has a transform, so a plain Transform entry just writes fields to the
    // one in place, even if that is of a derived type.
    if (type->type == std::type_index(typeid(Transform))) component = &object.transform();
    else component = registry_.AddTo(object, type->name);
    LoadComponentFields(*component, *type, entry);
  }
}

// Shared by component entries and overrides. `type` must describe the component's real type or a
// base of it, since its loaders receive the component as an untyped pointer.
void ObjectTreeBuilder::LoadComponentFields(Component& component, const ComponentRegistry::Type& type,
                                            const json& desc) {
  LoadContext::FieldScope scope(ctx_, type.name);
  if (!desc.is_object()) {
    ctx_.Error("expected an object of fields, got {}", desc.type_name());
    return;
  }
  // References deferred while these fields load are tied to this component, so their fixes are
  // dropped if it is replaced before resolution.
  ctx_.SetOwner(&component);
  for (auto it = desc.begin(); it != desc.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type") continue;
    LoadContext::FieldScope field(ctx_, EscapeForLog(key));
    // Handled before the field lookup because "enabled" belongs to every component and is not a
    // described field. It is not entered in `loadedFields_` either, so an override may set it
    // again.
    if (key == "enabled") {
      if (it->is_boolean()) component.SetEnabled(it->get<bool>());
      else ctx_.Error("expected a boolean, got {}", it->type_name());
      continue;
    }
    const FieldInfo* info = type.Field(key);
    if (!info) {
      detail::ReportUnknownField(ctx_, type.fields);
      continue;
    }
    // Reading a field twice could leave references pointing into storage the second read replaced.
    if (!loadedFields_.emplace(&component, key).second) {
      // Only fields read through this builder are recorded. Values that came with a cloned prefab
      // are not, so overriding them is accepted the first time.
      ctx_.Error("is set twice in this file (a component entry and an override, or two overrides)");
      continue;
    }
    info->load(static_cast<void*>(&component), it.value(), ctx_);
  }
  // Cleared so that references read later are not dropped because of this component.
  ctx_.SetOwner(nullptr);
}

void ObjectTreeBuilder::BuildChildren(GameObject& object, const json& list) {
  LoadContext::FieldScope scope(ctx_, "children");
  if (!list.is_array()) {
    ctx_.Error("expected an array of object entries, got {}", list.type_name());
    return;
  }
  // `depth_` counts the BuildChildren calls now running and so limits the recursion. With a limit
  // of 2, a root may have children and grandchildren, but a grandchild's own "children" list is
  // refused, even an empty one.
  if (depth_ >= kMaxDepth) {
    ctx_.Error("objects are nested more than {} levels deep", kMaxDepth);
    return;
  }
  depth_++;
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::FieldScope index(ctx_, i);
    // Build needs somewhere to put a root, but with a parent given the parent owns the object and
    // this stays null.
    std::unique_ptr<GameObject> unused;
    Build(list[i], &object, unused);
  }
  depth_--;
}

// Each key names a target inside the instance, optionally with "#Type". Without a type the value
// holds placement keys; with one it holds that component's fields. A key that cannot be matched is
// reported and the others still apply.
void ObjectTreeBuilder::ApplyOverrides(GameObject& instance, const json& overrides) {
  if (!overrides.is_object()) {
    LoadContext::FieldScope scope(ctx_, "overrides");
    ctx_.Error("expected an object {{\"Path#Type\": {{fields}}}}, got {}", overrides.type_name());
    return;
  }
  const std::string instancePath = instance.Path();
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    const std::string& key = it.key();
    // Both are views into `key`, which lives as long as `overrides`. "Drone/Arm#Gun" splits into
    // "Drone/Arm" and "Gun".
    std::string_view path = key, typeName;
    if (size_t hash = key.rfind('#'); hash != std::string::npos) {
      path = std::string_view(key).substr(0, hash);
      typeName = std::string_view(key).substr(hash + 1);
    }
    // The path starts at the instance (its own name first) or at the file's root.
    GameObject* target = nullptr;
    std::string_view rest;
    bool inside = false;
    // For an instance at "Map/Drone", the paths "Map/Drone/Arm" and "Drone/Arm" both leave "Arm"
    // in `rest`, and "Map/Drone" leaves it empty. "Map/Drones" is refused: the character after the
    // prefix is not '/', and its first segment "Map" is not the instance's name. The size test
    // comes first so that character can be read.
    if (path == instancePath) {
      inside = true;
    } else if (path.size() > instancePath.size() && path.substr(0, instancePath.size()) == instancePath &&
               path[instancePath.size()] == '/') {
      rest = path.substr(instancePath.size() + 1);
      inside = true;
    } else {
      const size_t slash = path.find('/');
      if (path.substr(0, slash) == instance.Name()) {
        inside = true;
        if (slash != std::string_view::npos) rest = path.substr(slash + 1);
      }
    }
    // An empty rest means the instance itself; Find is asked only for something below it.
    if (inside) target = rest.empty() ? &instance : instance.Find(rest);

    LoadContext::FieldScope scope(ctx_, "overrides");
    if (!target) {
      LoadContext::FieldScope k(ctx_, LoadContext::Quote(key));
      ctx_.Error("names no object inside this prefab instance (paths start with {})",
                 LoadContext::Quote(instance.Name()));
      continue;
    }
    if (!it->is_object()) {
      LoadContext::FieldScope k(ctx_, LoadContext::Quote(key));
      ctx_.Error("expected an object of fields, got {}", it->type_name());
      continue;
    }
    // From here errors name the target object instead of the override key, just as if the target
    // had its own entry in the file.
    Location at(ctx_, target->Path());
    if (typeName.empty()) {
      for (auto f = it->begin(); f != it->end(); ++f) {
        // Other keys are reported one by one, and the placement keys beside them are still applied
        // afterwards.
        if (IsPlacementKey(f.key())) continue;
        LoadContext::FieldScope k(ctx_, EscapeForLog(f.key()));
        ctx_.Error("an object override sets active, layer, tag, position, rotation or scale only; name a "
                   "component with \"#Type\" to set its fields");
      }
      ApplyObjectKeys(*target, *it);
      continue;
    }
    const ComponentRegistry::Type* type = registry_.Find(typeName);
    Component* component = nullptr;
    if (type) {
      // Takes the first match in component order, so with two components of one type only the
      // first can be overridden this way.
      for (const auto& c : target->Components()) {
        if (type->isInstance(*c)) {
          component = c.get();
          break;
        }
      }
    }
    if (!component) {
      LoadContext::FieldScope k(ctx_, EscapeForLog(typeName));
      if (!type) ctx_.Error("unknown component type {}", LoadContext::Quote(typeName));
      else ctx_.Error("this object has no {} to override", type->name);
      continue;
    }
    // The component's own type (it may derive from the one named) decides which fields exist.
    const ComponentRegistry::Type* actual = registry_.TypeOf(*component);
    // If the component's own type is not registered, the fields of the named type are used.
    LoadComponentFields(*component, actual ? *actual : *type, *it);
  }
}

}  // namespace engine
