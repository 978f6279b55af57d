#pragma once
// An installer adds a group of bindings to a container (DiContainer::Install). Application installers
// run once when the game starts; scene installers run each time their scene loads, before the
// scene's container starts. InstallBindings may resolve what parent containers already offer.

namespace engine {

class DiContainer;

class Installer {
public:
  virtual ~Installer();
  virtual void InstallBindings(DiContainer& container) = 0;
};

}  // namespace engine
