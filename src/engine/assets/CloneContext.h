#pragma once
// What Instantiate knows while copying a tree: every source object and component mapped to its copy.
// FieldTraits<...>::Copy asks it to remap references; anything outside the copied tree maps to itself.
#include <type_traits>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

class CloneContext {
public:
  void Map(const Object* source, Object* copy) { map_[source] = copy; }
  // The copy of `source`, or nullptr when `source` is not part of the copied tree.
  Object* Find(const Object* source) const {
    auto it = map_.find(source);
    return it == map_.end() ? nullptr : it->second;
  }
  // The copy of `source` when it is inside the copied tree (as a T), otherwise `source` itself.
  template <class T>
  T* Remap(T* source) const {
    if (!source) return nullptr;
    Object* m = Find(static_cast<const Object*>(source));
    if (!m) return source;
    auto* t = dynamic_cast<std::remove_const_t<T>*>(m);
    return t ? t : source;
  }
  size_t Size() const { return map_.size(); }

private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
