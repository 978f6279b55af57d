#pragma once
// Factory<T, Args...>: a resolvable maker of T objects, bound with
//   container.BindFactory<LevelPointView, LevelPointView*>(fn)
// and injected like any service (`in.Get(levelPointFactory)`). Create calls the bound function each
// time; what it returns belongs to whatever the function put it in (usually a scene), never to the
// factory or the container. The function injects what it makes if that needs injecting (it may
// capture the installer's container: a container outlives everything it hands out).
#include <functional>
#include <utility>

namespace engine {

template <class T, class... Args>
class Factory {
public:
  explicit Factory(std::function<T*(Args...)> create) : create_(std::move(create)) {}

  T* Create(Args... args) const { return create_(std::forward<Args>(args)...); }

private:
  std::function<T*(Args...)> create_;
};

}  // namespace engine
