#pragma once
// Start-up hook: Start() calls Initialize() once on every object bound to this interface, in
// binding order, after every eager object of the container exists.

namespace engine {

class IInitializable {
public:
  virtual ~IInitializable();
  virtual void Initialize() = 0;
};

}  // namespace engine
