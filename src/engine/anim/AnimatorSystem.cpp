/*
 * Steps a runtime's animators once per AfterUpdate and keeps the process-wide table that links
 * runtimes to their systems. An animator's slot_ is its index in animators_, or -1 when it is not
 * listed, and Add, Remove and Compact keep the two in step. A removal during the pass only leaves
 * a null, so the running loop's indices stay true until the pass closes the gaps.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
std::vector<std::pair<const Runtime*, AnimatorSystem*>>& Installed() {
  static std::vector<std::pair<const Runtime*, AnimatorSystem*>> table;
  return table;
}
}  // namespace

AnimatorSystem::AnimatorSystem(Runtime& runtime, const std::filesystem::path& assetsDir)
    : runtime_(runtime), library_(assetsDir / "anim") {
  animators_.reserve(64);
  Installed().emplace_back(&runtime_, this);
  runtime_.AddSystem(this);
  std::vector<Animator*> found;
  for (Scene* scene : runtime_.Scenes().LoadedScenes())
    for (auto& root : scene->Roots()) root->GetComponentsInChildren(found);
  // Inactive or disabled animators are left out here; system_ is set before Add so that a listed
  // animator can reach its system.
  for (Animator* a : found)
    if (a->IsActiveAndEnabled()) {
      a->system_ = this;
      Add(a);
    }
}

AnimatorSystem::~AnimatorSystem() {
  for (Animator* a : animators_) {
    if (!a) continue;
    a->system_ = nullptr;
    a->slot_ = -1;
  }
  runtime_.RemoveSystem(this);
  std::erase_if(Installed(), [this](const auto& p) { return p.second == this; });
}

AnimatorSystem* AnimatorSystem::Find(const Runtime* runtime) {
  for (auto& [rt, sys] : Installed())
    if (rt == runtime) return sys;
  return nullptr;
}

// The slot check makes a second Add harmless, so an animator is never stepped twice in a frame.
void AnimatorSystem::Add(Animator* a) {
  if (a->slot_ >= 0) return;
  a->slot_ = static_cast<int>(animators_.size());
  animators_.push_back(a);
}

void AnimatorSystem::Remove(Animator* a) {
  if (a->slot_ < 0) return;
  animators_[static_cast<size_t>(a->slot_)] = nullptr;
  a->slot_ = -1;
  holes_++;
  if (!iterating_) Compact();
}

// Closes gaps in place, keeping order: [A, null, B] becomes [A, B] and B's slot goes from 2 to 1.
// Writing never overtakes reading, because out grows no faster than the loop.
void AnimatorSystem::Compact() {
  size_t out = 0;
  for (Animator* a : animators_) {
    if (!a) continue;
    a->slot_ = static_cast<int>(out);
    animators_[out++] = a;
  }
  animators_.resize(out);
  holes_ = 0;
}

void AnimatorSystem::AfterUpdate() {
  const Time& time = runtime_.GetTime();
  iterating_ = true;
  // Animators enabled during the pass (by an event) start next frame.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i];
    if (!a) continue;
    a->Evaluate(a->updateMode == AnimatorUpdateMode::UnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
  }
  iterating_ = false;
  if (holes_ > 0) Compact();
}

}  // namespace engine
