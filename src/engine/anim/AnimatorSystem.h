#pragma once
// Advances the animators of one runtime: every active and enabled Animator once per frame, in the
// AfterUpdate hook (after the scripts' Update, before routines and LateUpdate). Owns the
// AnimationLibrary animators load their controllers from.
//
// Finding the system: constructing it installs it in its runtime (as a RuntimeSystem) and in a
// process-wide table keyed by runtime, which animators consult when they are enabled. Animators
// already active join at once. Destroy it before the runtime; animators then stop being advanced.
#include <filesystem>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Runtime.h"

namespace engine {

class Animator;

class AnimatorSystem final : public RuntimeSystem {
public:
  // Clips and controllers come from assetsDir/anim.
  AnimatorSystem(Runtime& runtime, const std::filesystem::path& assetsDir);
  ~AnimatorSystem() override;
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  static AnimatorSystem* Find(const Runtime* runtime);

  AnimationLibrary& Library() { return library_; }
  Runtime& GetRuntime() const { return runtime_; }
  size_t AnimatorCount() const { return animators_.size() - holes_; }

  void AfterUpdate() override;

private:
  friend class Animator;
  void Add(Animator* a);
  void Remove(Animator* a);
  void Compact();

  Runtime& runtime_;
  AnimationLibrary library_;
  std::vector<Animator*> animators_;  // null: a hole left by a removal during a pass
  size_t holes_ = 0;
  bool iterating_ = false;
};

}  // namespace engine
