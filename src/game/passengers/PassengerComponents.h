#pragma once
// Registers the passenger component types (passengers, rows and their
// controller, the loss counter, loose figures and pick-up points) that scene
// and prefab files may name. Call once at start-up with the registry the asset
// loader and Instantiate use, after the combat types (a passenger names
// PlayerSpaceObject as its base).
namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterPassengerComponents(engine::ComponentRegistry& registry);

}  // namespace game
