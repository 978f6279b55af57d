#pragma once
// Base of every scene component. A component belongs to exactly one GameObject for its whole life.
//
// Callbacks, in order of life: Awake (once, when its object is first active in the hierarchy),
// OnEnable (each time it becomes active and enabled), Start (once, before its first Update, on the
// first frame it is active), FixedUpdate / Update / LateUpdate while active and enabled, OnDisable,
// OnDestroy (only when Awake ran). The runtime only calls the per-frame callbacks a type overrides.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;
class Injector;
class Collision2D;
class Collider2D;
struct PointerEventData;

class Component : public Object {
public:
  Component();
  ~Component() override;

  GameObject* GetGameObject() const { return gameObject_; }
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  // The runtime of the object's scene; nullptr while the object is not in a loaded scene.
  Runtime* GetRuntime() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy: the per-frame callbacks are running.
  bool IsActiveAndEnabled() const { return live_; }

  // The registered type name ("Player", "SpriteRenderer"); empty for unregistered types.
  const std::string& TypeName() const;

  // Starts a routine owned by this component: it ends silently when the object is deactivated or
  // destroyed, or this component is disabled.
  void StartRoutine(Task task);
  void StopAllRoutines();
  size_t RunningRoutines() const;

  // Dependency injection: fills the component's injected fields from the scene container.
  virtual void Inject(Injector&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnCollisionEnter2D(Collision2D&) {}
  virtual void OnCollisionStay2D(Collision2D&) {}
  virtual void OnCollisionExit2D(Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}

  // Which per-frame callbacks the concrete type overrides (set when the component is created).
  enum Callback : uint32_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
  uint32_t CallbackMask() const { return callbackMask_; }
  // Set once by the component registry when it creates the component.
  void BindTypeName(const std::string* name) { typeName_ = name; }

private:
  friend class GameObject;
  friend class Runtime;

  // Called by GameObject when activation of its hierarchy or of this component changes.
  void Activate();
  void Deactivate();

  GameObject* gameObject_ = nullptr;
  const std::string* typeName_ = nullptr;
  std::vector<Task> routines_;
  uint32_t callbackMask_ = 0;
  int listIndex_[3] = {-1, -1, -1};  // slots in the runtime's per-phase lists
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;          // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;     // OnDestroy ran or is pending
};

// Computes which per-frame callbacks T overrides: taking &T::Update gives a member of Component
// exactly when no class between Component and T overrides it.
template <class T>
constexpr uint32_t CallbackMaskOf() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= Component::kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= Component::kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= Component::kLateUpdate;
  return m;
}

}  // namespace engine
