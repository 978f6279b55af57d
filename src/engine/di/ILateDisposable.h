#pragma once
// Last tear-down hook: runs, in binding order, after every IDisposable of the container and
// before its objects are destroyed, so every injected pointer is still valid here.

namespace engine {

class ILateDisposable {
public:
  virtual ~ILateDisposable();
  virtual void LateDispose() = 0;
};

}  // namespace engine
