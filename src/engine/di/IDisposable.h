#pragma once
// Tear-down hook: when its container is disposed (scene unload, application quit), Dispose() runs on
// every object bound to this interface, in binding order, before any ILateDisposable and before any
// object of the container is destroyed.

namespace engine {

class IDisposable {
public:
  virtual ~IDisposable();
  virtual void Dispose() = 0;
};

}  // namespace engine
