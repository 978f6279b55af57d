#pragma once
// Injector: what an injectable class's `void Inject(engine::Injector& in)` receives. It knows the
// container to resolve from and the type being injected into (the dynamic type of the object), which
// decides WhenInjectedInto bindings. Inject fills fields only; it runs after the object has been
// constructed and stored, so two objects may point at each other through their Inject.
//
//   void Inject(engine::Injector& in) {
//     in.Get(levelController);                // throws DiError when nothing answers
//     in.TryGet(analytics);                   // nullptr when nothing answers
//     in.GetId(mover, "toCenterMover");
//     in.GetAll(stoppables);                  // as DiContainer::ResolveAll, plus the WhenInjectedInto
//                                             // bindings that match this target
//   }
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class DiContainer;

class Injector {
public:
  Injector(DiContainer& container, std::type_index target) : container_(&container), target_(target) {}
  Injector(const Injector&) = delete;
  Injector& operator=(const Injector&) = delete;

  template <class T>
  void Get(T*& out) const {
    out = static_cast<T*>(Find(typeid(T), {}, true));
  }
  template <class T>
  void TryGet(T*& out) const {
    out = static_cast<T*>(Find(typeid(T), {}, false));
  }
  template <class T>
  void GetId(T*& out, std::string_view id) const {
    out = static_cast<T*>(Find(typeid(T), id, true));
  }
  // Replaces the contents of `out`.
  template <class T>
  void GetAll(std::vector<T*>& out) const {
    std::vector<void*> raw;
    FindAll(typeid(T), raw);
    out.clear();
    out.reserve(raw.size());
    for (void* p : raw) out.push_back(static_cast<T*>(p));
  }

  DiContainer& Container() const { return *container_; }
  std::type_index Target() const { return target_; }

private:
  void* Find(std::type_index type, std::string_view id, bool required) const;
  void FindAll(std::type_index type, std::vector<void*>& out) const;

  DiContainer* container_;
  std::type_index target_;
};

template <class T>
concept Injectable = requires(T& obj, Injector& in) {
  obj.Inject(in);
};

namespace detail {

template <class T>
concept HasInjectMember = requires {
  &T::Inject;
};

template <class T>
void InjectObject(DiContainer& container, T& obj, std::type_index target) {
  // A member named Inject with another signature would silently never be called.
  static_assert(Injectable<T> || !HasInjectMember<T>,
                "an injectable class needs exactly `void Inject(engine::Injector&)`");
  if constexpr (Injectable<T>) {
    Injector in(container, target);
    obj.Inject(in);
  }
}

}  // namespace detail
}  // namespace engine
