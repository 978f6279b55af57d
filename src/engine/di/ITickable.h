#pragma once
// Per-frame hook: the container's Tick(), run by the frame loop each frame, calls Tick() on every
// object bound to this interface, in binding order.

namespace engine {

class ITickable {
public:
  virtual ~ITickable();
  virtual void Tick() = 0;
};

}  // namespace engine
