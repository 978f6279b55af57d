#pragma once
// Registers the level-flow components (the end of a level, its movers and
// objective marks) that scene and prefab files may name.
namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterLevelFlowComponents(engine::ComponentRegistry &r);

}  // namespace game
