#pragma once
// Internal to DiContainer: one bind statement. It is filled by a BindingBuilder while it is the
// container's open binding and closed (checked, indexed, given its provider) when the next bind
// statement starts or the container is first used, so the fluent calls may come in any order.
#include <cstddef>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/di/InstanceProvider.h"

namespace engine::detail {

using CastFn = void* (*)(void*);

// Pointer adjustment from a From* (as void*) to a To* (as void*); needed because an interface of a
// class with several bases does not start at the object's address.
template <class To, class From>
void* CastPtr(void* p) {
  return static_cast<To*>(static_cast<From*>(p));
}

struct Binding {
  enum class Source { Default, Instance, Method };
  struct Contract {
    std::type_index type;
    CastFn cast;  // declared type -> contract
  };

  Binding(std::type_index declaredType, CastFn identity)
      : declared(declaredType), provided(declaredType), upcast(identity) {}

  std::type_index declared;  // T of Bind<T>() / BindInterfacesTo<T>()
  std::type_index provided;  // type of the object handed out (D of To<D>(), else declared)
  CastFn upcast;             // provided -> declared
  std::vector<Contract> contracts;
  Source source = Source::Default;
  bool sourceGiven = false;  // FromInstance / FromMethod called
  MakeFn make;               // Default: constructs `provided` (empty if it cannot); Method: the method
  void* instance = nullptr;  // Source::Instance
  std::string id;
  std::vector<std::type_index> whenInjectedInto;  // empty: any target
  bool nonLazy = false;
  bool ifNotBound = false;
  bool closed = false;
  bool dropped = false;  // skipped by IfNotBound, or failed to close
  InstanceProvider* provider = nullptr;
};

}  // namespace engine::detail
