/*
 * Collects errors and postponed references while one file is read. Callers keep the object and
 * field paths current, and Error puts them in front of each message. Deferred references store a
 * snapshot of those paths, because they are resolved only after the whole tree exists;
 * ResolveReferences then restores each snapshot, finds the target and runs the fix. An error at
 * that stage therefore still points to where the reference was written.
 */
#include "engine/assets/LoadContext.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

LoadContext::LoadContext(std::string file, AssetDatabase* assets, const ComponentRegistry* registry)
    : file_(std::move(file)), assets_(assets), registry_(registry) {}

// Remembers the old length rather than the old text, so scopes must end in reverse order of
// creation. Nesting "objects", index 2 and "name" gives "objects[2].name", and each destructor
// cuts off its own part.
LoadContext::FieldScope::FieldScope(LoadContext& ctx, std::string_view name)
    : ctx_(ctx), restore_(ctx.fieldPath_.size()) {
  if (!ctx_.fieldPath_.empty()) ctx_.fieldPath_ += '.';
  ctx_.fieldPath_ += name;
}

LoadContext::FieldScope::FieldScope(LoadContext& ctx, size_t index) : ctx_(ctx), restore_(ctx.fieldPath_.size()) {
  ctx_.fieldPath_ += '[';
  ctx_.fieldPath_ += std::to_string(index);
  ctx_.fieldPath_ += ']';
}

LoadContext::FieldScope::~FieldScope() { ctx_.fieldPath_.resize(restore_); }

// Empty paths are left out together with their separator. With object path "Root/Arm" and field
// path "Gun.rate" the line reads "FILE: Root/Arm: Gun.rate: message".
void LoadContext::Error(std::string_view message) {
  std::string line = file_;
  if (!objectPath_.empty()) {
    line += ": ";
    line += EscapeForLog(objectPath_);
  }
  if (!fieldPath_.empty()) {
    line += ": ";
    line += fieldPath_;
  }
  line += ": ";
  line += message;
  errors_.push_back(std::move(line));
}

void LoadContext::AddFormattedError(std::string line) {
  if (std::find(errors_.begin(), errors_.end(), line) == errors_.end()) errors_.push_back(std::move(line));
}

std::string LoadContext::JoinedErrors() const {
  std::string out;
  for (const std::string& e : errors_) {
    if (!out.empty()) out += '\n';
    out += e;
  }
  return out;
}

// Keeps the shared liveness flag, not the pointer, so the check at resolution never touches a dead
// object. With null, later fixes are tied to no owner.
void LoadContext::SetOwner(const Object* owner) {
  if (owner) ownerAlive_ = owner->LivenessFlag();
  else ownerAlive_.reset();
}

// Copies both paths and the owner flag now, since the reader will have moved on before the fix
// runs.
void LoadContext::Defer(std::string text, bool prefab, Fix fix) {
  pending_.push_back(Pending{std::move(text), prefab, objectPath_, fieldPath_, ownerAlive_, std::move(fix)});
}

void LoadContext::DeferPath(std::string path, Fix fix) { Defer(std::move(path), false, std::move(fix)); }

void LoadContext::DeferPrefab(std::string prefabPath, Fix fix) { Defer(std::move(prefabPath), true, std::move(fix)); }

void LoadContext::ResolveReferences(const std::vector<GameObject*>& roots) {
  // Fixes may load prefabs, which never add to this list; take it anyway so a re-entrant call is safe.
  std::vector<Pending> pending = std::move(pending_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  pending_.clear();
  const std::string savedObject = objectPath_, savedField = fieldPath_;
  for (Pending& p : pending) {
    if (p.ownerAlive && !*p.ownerAlive) continue;
    objectPath_ = p.objectPath;
    fieldPath_ = p.fieldPath;
    // `t.text` is only a view of this local string, so a fix must copy it if it needs the text
    // after it returns.
    const std::string quoted = Quote(p.text);
    Target t;
    t.text = quoted;
    if (p.prefab) {
      if (!assets_) {
        Error("prefab reference {} cannot be resolved without an asset folder", quoted);
        continue;
      }
      t.object = assets_->PrefabFor(p.text, *this, /*nested=*/false);
      if (!t.object) continue;  // PrefabFor reported why
    } else {
      std::string error;
      if (!ResolvePath(p.text, roots, t, error)) {
        Error(std::string_view(error));
        continue;
      }
    }
    p.fix(t, *this);
  }
  objectPath_ = savedObject;
  fieldPath_ = savedField;
}

bool LoadContext::ResolvePath(std::string_view text, const std::vector<GameObject*>& roots, Target& out,
                              std::string& error) const {
  // Splits at the last '#': "Root/Arm#Gun" becomes object path "Root/Arm" and type "Gun".
  std::string_view objectPart = text, typePart;
  const size_t hash = text.rfind('#');
  if (hash != std::string_view::npos) {
    objectPart = text.substr(0, hash);
    typePart = text.substr(hash + 1);
    if (typePart.empty()) {
      error = "reference " + Quote(text) + " has no component type after '#'";
      return false;
    }
  }
  if (objectPart.empty()) {
    error = "reference " + Quote(text) + " has no object path";
    return false;
  }
  const size_t slash = objectPart.find('/');
  const std::string_view first = objectPart.substr(0, slash);
  GameObject* found = nullptr;
  // Roots may share a name. With two roots "A", "A/B" is looked for in the first and, if that has
  // no B, in the second.
  for (GameObject* r : roots) {
    if (!r || r->Name() != first) continue;
    found = slash == std::string_view::npos ? r : r->Find(objectPart.substr(slash + 1));
    if (found) break;
  }
  if (!found) {
    error = "reference " + Quote(text) + " names no object in this file";
    return false;
  }
  out.object = found;
  out.component = nullptr;
  out.typeName = {};
  if (typePart.empty()) return true;
  const ComponentRegistry::Type* type = registry_ ? registry_->Find(typePart) : nullptr;
  if (!type) {
    error = "reference " + Quote(text) + " names an unknown component type " + Quote(typePart);
    return false;
  }
  // The first component that is an instance of the type wins, and a derived type counts.
  // `typeName` is a view of the registry's string.
  for (const auto& c : found->Components()) {
    if (type->isInstance(*c)) {
      out.component = c.get();
      out.typeName = type->name;
      return true;
    }
  }
  error = "reference " + Quote(text) + ": object " + Quote(found->Path()) + " has no " + type->name;
  return false;
}

// The registry is asked before the Transform fallback, so a registered name takes precedence.
std::string LoadContext::TypeLabel(const std::type_info& type) const {
  if (type == typeid(GameObject)) return "GameObject";
  if (registry_) {
    if (const ComponentRegistry::Type* t = registry_->FindType(type)) return t->name;
  }
  if (type == typeid(Transform)) return "Transform";
  return "component of the field's type";
}

std::string LoadContext::Quote(std::string_view text) { return "\"" + EscapeForLog(text) + "\""; }

}  // namespace engine
