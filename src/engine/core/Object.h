#pragma once
// Base of everything that lives in a scene and can be destroyed: game objects and components.
// Each object carries a shared liveness flag; Ref<T> reads it, so a handle to a destroyed object
// reads as empty instead of dangling.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t InstanceId() const { return id_; }
  // False from the moment the engine has destroyed the object (end of the frame of Destroy).
  bool Alive() const { return *alive_; }
  const std::shared_ptr<bool>& LivenessFlag() const { return alive_; }

protected:
  void MarkDead() { *alive_ = false; }

private:
  std::shared_ptr<bool> alive_;
  uint64_t id_;
};

}  // namespace engine
