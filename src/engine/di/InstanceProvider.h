#pragma once
// Internal to DiContainer: the one object that one or more bindings hand out. Single bindings of the
// same concrete type and id in one container share a provider, so Bind<IFoo>().To<Foo>() and
// BindInterfacesAndSelfTo<Foo>() answer with the same Foo. The provider never owns the object; the
// container that created it does (see Adopt).
#include <functional>
#include <typeindex>

namespace engine {

class DiContainer;

namespace detail {

struct InstanceProvider;

// Creates the object, stores it in provider.instance BEFORE injecting it (so a cycle through
// field injection finds it), and hands ownership to the container through Adopt.
using MakeFn = std::function<void(DiContainer&, InstanceProvider&)>;

struct InstanceProvider {
  explicit InstanceProvider(std::type_index t) : type(t) {}
  std::type_index type;  // type of the object behind `instance`
  void* instance = nullptr;
  MakeFn make;  // empty for instances given from outside
  bool making = false;
  // make threw after storing the object: it is kept (others may already point at it) but never
  // handed out again.
  bool failed = false;
};

template <class T>
void DeleteAs(void* p) {
  delete static_cast<T*>(p);
}

// The container destroys adopted objects in reverse order of adoption when it is disposed.
void Adopt(DiContainer& container, void* obj, void (*destroy)(void*));

}  // namespace detail
}  // namespace engine
