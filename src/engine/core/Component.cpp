/*
 * Switches a component between live and not live and ties its routines to that state. SetEnabled
 * and the owning GameObject both go through Activate and Deactivate, which check live_ so that
 * OnEnable and OnDisable alternate. Routines are accepted only while live_ is set, and going
 * inactive hands the unfinished ones to the scheduler to retire.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
const std::string kNoTypeName;
}

Component::Component() = default;

Component::~Component() {
  // Frames are destroyed here at the latest; by now the runtime has retired them already unless
  // the whole world is going away.
  routines_.clear();
}

Transform& Component::transform() const { return gameObject_->transform(); }

Runtime* Component::GetRuntime() const { return gameObject_ ? gameObject_->GetRuntime() : nullptr; }

const std::string& Component::TypeName() const { return typeName_ ? *typeName_ : kNoTypeName; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!gameObject_ || destroyed_) return;
  if (enabled) Activate();
  else Deactivate();
}

void Component::Activate() {
  if (destroyed_ || !gameObject_->ActiveInHierarchy()) return;
  if (!awoken_) {
    awoken_ = true;
    Awake();
    // Awake may have destroyed this component or switched its object off, so both are tested again
    // before going live.
    if (destroyed_ || !gameObject_->ActiveInHierarchy()) return;
  }
  if (!enabled_ || live_) return;
  live_ = true;
  Runtime* rt = GetRuntime();
  if (rt) rt->Register(this);
  OnEnable();
  // OnEnable may have disabled the component again; live_ is then false and no Start is queued.
  if (live_ && !started_ && !startQueued_ && rt) rt->QueueStart(this);
}

void Component::Deactivate() {
  if (!live_) return;
  // Cleared before OnDisable runs, so a nested Deactivate returns at once and StartRoutine refuses
  // new routines.
  live_ = false;
  if (Runtime* rt = GetRuntime()) rt->Unregister(this);
  StopAllRoutines();
  OnDisable();
}

void Component::StartRoutine(Task task) {
  if (!task.Valid()) return;
  Runtime* rt = GetRuntime();
  if (!rt || !live_) {
    Log::Warning("A routine was started on {} while it is inactive; it does not run",
                 gameObject_ ? gameObject_->Name() : std::string("a detached component"));
    return;
  }
  // Finished tasks stay listed until the next start or stop, which is why RunningRoutines skips
  // them.
  std::erase_if(routines_, [](const Task& t) { return t.Done(); });
  rt->GetScheduler().Start(task);
  if (!task.Done()) routines_.push_back(std::move(task));
}

void Component::StopAllRoutines() {
  if (routines_.empty()) return;
  Runtime* rt = GetRuntime();
  for (Task& t : routines_) {
    if (rt && !t.Done()) rt->GetScheduler().Retire(std::move(t));
  }
  routines_.clear();
}

size_t Component::RunningRoutines() const {
  size_t n = 0;
  for (const Task& t : routines_) n += !t.Done();
  return n;
}

}  // namespace engine
