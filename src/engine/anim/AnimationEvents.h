#pragma once
// The methods animation events may call, registered by name per component type:
//
//   engine::AnimationEvents::Register<TransitionScreenAnimator>("SlideOutEnd",
//                                                              &TransitionScreenAnimator::SlideOutEnd);
//
// When an animator's clip passes an event, every active and enabled component on the animator's
// object whose type (or a base of it) registered that name gets the method called, in component
// order, once per component. Registration is process-wide, like the component types themselves, and
// happens at start-up (never from inside an event); registering the same type and name again does
// nothing. The engine's own AnimationEndedNotifier
// ("AnimationEnded") is registered from the start.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class AnimationEvents {
public:
  template <class T>
  static void Register(std::string_view name, void (T::*method)()) {
    static_assert(std::is_base_of_v<Component, T>, "animation events call methods of component types");
    Add(std::string(name), typeid(T), [method](Component& c) {
      if (auto* t = dynamic_cast<T*>(&c)) {
        (t->*method)();
        return true;
      }
      return false;
    });
  }

  // Calls `name` on the components of `object` as described above; returns how many were called.
  // An exception from a method is logged and the others still run.
  static int Fire(GameObject& object, std::string_view name);
  static bool IsRegistered(std::string_view name);

private:
  using Invoker = std::function<bool(Component&)>;
  static void Add(std::string name, std::type_index type, Invoker invoker);
};

}  // namespace engine
