#pragma once
// The component types that scene and prefab files may name: a name, a factory and the described
// fields of each. Registration is explicit, one function per module, called once at start-up:
//
//   void RegisterRenderComponents(engine::ComponentRegistry& r) {
//     r.Register<SpriteRenderer>("SpriteRenderer");
//     r.Register<Derived, Base>("Derived");   // Base's fields first, then Derived's own
//   }
//
// Default() is the process-wide registry the application fills and that Instantiate, the asset
// loader and the asset check use unless they are handed another one. The engine's own "Transform"
// is registered in every registry (it has no fields: placement comes from the object's position,
// rotation and scale keys). Type records live as long as the registry and never move, so components
// keep a pointer to their type name (Component::TypeName()).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

class ComponentRegistry {
public:
  struct Type {
    std::string name;
    std::type_index type = typeid(void);
    uint32_t callbackMask = 0;
    bool isTransform = false;  // a Transform-derived type replaces the object's transform
    std::unique_ptr<Component> (*create)() = nullptr;
    bool (*isInstance)(const Component&) = nullptr;  // the component is this type or derived from it
    // Base types' fields first. `object`/`dst`/`src` of these fields are Component pointers.
    std::vector<FieldInfo> fields;

    const FieldInfo* Field(std::string_view fieldName) const;
  };

  ComponentRegistry();
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  static ComponentRegistry& Default();

  // Registering a name again for the same type does nothing; for another type it is an error (the
  // first registration stays).
  template <class T>
  void Register(std::string name) {
    auto t = MakeType<T>(std::move(name));
    AddOwnFields<T>(*t);
    Add(std::move(t));
  }
  template <class T, class Base>
  void Register(std::string name) {
    static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>, "Base must be a base of T");
    auto t = MakeType<T>(std::move(name));
    if (const Type* b = Find<Base>()) {
      if constexpr (std::is_base_of_v<Component, Base>) t->fields = b->fields;
    } else if constexpr (DescribedRecord<Base>) {
      TypeBuilder<Base> builder;
      Base::Describe(builder);
      AppendFields<T, Base>(*t, builder.Take());
    }
    AddOwnFields<T>(*t);
    Add(std::move(t));
  }

  // A new component of the named type with its type name bound; nullptr for an unknown name.
  std::unique_ptr<Component> Create(std::string_view name) const;
  // Creates the named component on `object` with the callback mask of its type (a Transform-derived
  // type replaces the object's transform, keeping its placement); nullptr for an unknown name.
  Component* AddTo(GameObject& object, std::string_view name) const;

  const Type* Find(std::string_view name) const;
  const Type* FindType(std::type_index type) const;
  template <class T>
  const Type* Find() const {
    return FindType(typeid(T));
  }
  // The type record of a component (its bound name when it came from this registry, else its
  // dynamic type); nullptr when its type is not registered here.
  const Type* TypeOf(const Component& component) const;
  // Registered name of the component's type; empty when unregistered.
  const std::string& NameOf(const Component& component) const;
  // Described fields of the named type; nullptr for an unknown name.
  const std::vector<FieldInfo>* Fields(std::string_view name) const;
  std::vector<std::string> Names() const;

private:
  template <class T>
  static std::unique_ptr<Type> MakeType(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    static_assert(std::is_default_constructible_v<T>, "registered components need a default constructor");
    auto t = std::make_unique<Type>();
    t->name = std::move(name);
    t->type = typeid(T);
    t->callbackMask = CallbackMaskOf<T>();
    t->isTransform = std::is_base_of_v<Transform, T>;
    t->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    t->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    return t;
  }
  template <class T>
  static void AddOwnFields(Type& t) {
    if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) {
      TypeBuilder<T> builder;
      T::Describe(builder);
      AppendFields<T, T>(t, builder.Take());
    }
  }
  // Adapts fields described on R (T or a base of T) to take the Component pointer of a T.
  template <class T, class R>
  static void AppendFields(Type& t, std::vector<FieldInfo> fields) {
    for (FieldInfo& f : fields) {
      FieldInfo adapted;
      adapted.name = std::move(f.name);
      adapted.load = [load = std::move(f.load)](void* o, const nlohmann::json& j, LoadContext& ctx) {
        R* r = static_cast<T*>(static_cast<Component*>(o));
        load(r, j, ctx);
      };
      adapted.copy = [copy = std::move(f.copy)](void* d, const void* s, CloneContext& ctx) {
        R* rd = static_cast<T*>(static_cast<Component*>(d));
        const R* rs = static_cast<const T*>(static_cast<const Component*>(s));
        copy(rd, rs, ctx);
      };
      AppendField(t, std::move(adapted));
    }
  }
  static void AppendField(Type& t, FieldInfo f);
  void Add(std::unique_ptr<Type> t);

  std::map<std::string, std::unique_ptr<Type>, std::less<>> byName_;
  std::unordered_map<std::type_index, const Type*> byType_;
};

}  // namespace engine
