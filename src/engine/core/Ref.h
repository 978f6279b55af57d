#pragma once
// Ref<T>: a handle to an Object (game object or component) that may be destroyed while the holder
// still exists. It shares the target's liveness flag, so Get() returns nullptr once the target is
// gone. Anything kept across frames, suspensions or events that the holder does not own is a Ref.
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* target) { Reset(target); }  // NOLINT: implicit from a live pointer, as assignments read naturally
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {  // NOLINT
    Reset(o.Get());
  }

  void Reset(T* target = nullptr) {
    if (target) {
      ptr_ = target;
      alive_ = static_cast<const Object*>(target)->LivenessFlag();
    } else {
      ptr_ = nullptr;
      alive_.reset();
    }
  }
  Ref& operator=(T* target) {
    Reset(target);
    return *this;
  }

  T* Get() const { return (alive_ && *alive_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // True when something was assigned, even if it has died since (the editor's "missing" reference).
  bool WasSet() const { return ptr_ != nullptr; }
  // The raw address last assigned, alive or not: identity only, never dereference.
  const T* Raw() const { return ptr_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
  T* ptr_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
