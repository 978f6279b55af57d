#pragma once
// Late per-frame hook: the container's LateTick(), run after the frame's LateUpdate pass, calls
// LateTick() on every object bound to this interface, in binding order.

namespace engine {

class ILateTickable {
public:
  virtual ~ILateTickable();
  virtual void LateTick() = 0;
};

}  // namespace engine
