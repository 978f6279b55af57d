/*
 * Joins a renderer to its runtime's draw list on enable and takes it out on disable or
 * destruction.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::~Renderer() {
  if (system_) system_->RemoveRenderer(this);
}

void Renderer::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Find(GetRuntime())) rs->AddRenderer(this);
}

void Renderer::OnDisable() {
  if (system_) system_->RemoveRenderer(this);
}

}  // namespace engine
