/*
 * Keeps one record per registered component name and uses it to create components and to find
 * their described fields. byName_ owns the records, and byType_ points into them, so a record must
 * enter byName_ to stay alive. The Register templates build a record, pass each field through
 * AppendField and finish with Add, which may discard the whole record. Create and AddTo then look
 * the record up by name, and TypeOf goes the other way, from a component to its record.
 */
#include "engine/assets/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
const std::string kUnregistered;
}

const FieldInfo* ComponentRegistry::Type::Field(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

ComponentRegistry::ComponentRegistry() { Register<Transform>("Transform"); }

ComponentRegistry& ComponentRegistry::Default() {
  static ComponentRegistry registry;
  return registry;
}

// Base fields are appended before the type's own, so when both use one name the base's description
// stays.
void ComponentRegistry::AppendField(Type& t, FieldInfo f) {
  if (f.name == "type" || f.name == "enabled") {
    Log::Error("Component {} describes a field named \"{}\", which scene files use for the component itself; "
               "rename the field",
               t.name, f.name);
    return;
  }
  if (t.Field(f.name)) {
    Log::Error("Component {} describes the field \"{}\" twice (perhaps in a base type too); the second is ignored",
               t.name, f.name);
    return;
  }
  t.fields.push_back(std::move(f));
}

void ComponentRegistry::Add(std::unique_ptr<Type> t) {
  if (t->name.empty()) {
    Log::Error("A component type was registered without a name; it is ignored");
    return;
  }
  auto it = byName_.find(t->name);
  if (it != byName_.end()) {
    if (it->second->type != t->type)
      Log::Error("Component name \"{}\" is registered already for another type; the second registration is ignored",
                 t->name);
    return;
  }
  // Taken before the move empties t; the record itself stays at the same heap address.
  const Type* raw = t.get();
  byName_.emplace(raw->name, std::move(t));
  // emplace does not overwrite. If one type is registered as "A" and then "B", both names create
  // it, but FindType gives the record of "A".
  byType_.emplace(raw->type, raw);  // the first name of a type stays its name
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  const Type* t = Find(name);
  if (!t) return nullptr;
  std::unique_ptr<Component> c = t->create();
  c->BindTypeName(&t->name);
  return c;
}

Component* ComponentRegistry::AddTo(GameObject& object, std::string_view name) const {
  const Type* t = Find(name);
  if (!t) return nullptr;
  std::unique_ptr<Component> c = t->create();
  // Binds the record's own string rather than the `name` argument, which may not outlive the call.
  c->BindTypeName(&t->name);
  return object.AttachComponent(std::move(c), t->callbackMask);
}

const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentRegistry::Type* ComponentRegistry::FindType(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const ComponentRegistry::Type* ComponentRegistry::TypeOf(const Component& component) const {
  if (!component.TypeName().empty()) {
    const Type* t = Find(component.TypeName());
    // The bound name is tried first because it tells apart two names of one type. The type must
    // match as well, since a name bound by another registry may belong to a different type here.
    if (t && t->type == std::type_index(typeid(component))) return t;
  }
  return FindType(typeid(component));
}

const std::string& ComponentRegistry::NameOf(const Component& component) const {
  const Type* t = TypeOf(component);
  return t ? t->name : kUnregistered;
}

const std::vector<FieldInfo>* ComponentRegistry::Fields(std::string_view name) const {
  const Type* t = Find(name);
  return t ? &t->fields : nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  out.reserve(byName_.size());
  for (const auto& [name, t] : byName_) out.push_back(name);
  return out;
}

}  // namespace engine
