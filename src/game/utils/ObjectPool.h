#pragma once
// Pools of copies of one template component for short-lived scene objects (bullets, explosions,
// loose passengers, labels, coins): borrowing hands out an idle copy or makes a new one, returning
// parks the copy again. Copies are made with engine::Instantiate and live as long as the pool's
// owner (its parent, or the scene they were put in); the pool never removes or destroys one.
//
// Parking: the copy moves under `parent` keeping its world placement (no parent: a root of its
// scene), is deactivated and is no longer borrowed. A borrowed copy is still inactive and parked
// until the caller positions and activates it. Creating an entry copies the template under the
// parent (the copy activates there if the template is active, as any instantiated object does)
// and parks it at once.
//
// Returning a copy twice parks it twice with no further effect. Returning an object this pool did
// not hand out logs a warning and leaves the object alone. Entries whose copy was destroyed from
// outside are skipped by BorrowObject.
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Brenvik::ObjectPool {

template <class T>
class PooledObject {
public:
  PooledObject(T& tmpl, engine::Transform* parent) : parent_(parent) {
    instancedObject_ = engine::Instantiate(tmpl, parent);
    ClearObject();
  }

  T* Borrow() {
    isBorrowed_ = true;
    return instancedObject_.Get();
  }
  void Return() { ClearObject(); }
  bool IsCorrectObject(const T* object) const { return object && instancedObject_.Get() == object; }

  bool IsBorrowed() const { return isBorrowed_; }
  // Null once the copy has been destroyed from outside.
  T* InstancedObject() const { return instancedObject_.Get(); }
  engine::Transform* Parent() const { return parent_.Get(); }

private:
  void ClearObject() {
    isBorrowed_ = false;
    T* copy = instancedObject_.Get();
    if (!copy) return;
    engine::Transform* parent = parent_.Get();
    if (copy->transform().Parent() != parent) copy->transform().SetParent(parent, /*worldPositionStays=*/true);
    copy->gameObject().SetActive(false);
  }

  engine::Ref<T> instancedObject_;
  engine::Ref<engine::Transform> parent_;
  bool isBorrowed_ = false;
};

template <class T>
class ObjectPool {
public:
  // `tmpl` may be a prefab template or a scene object; `parent` null parks copies at a scene root.
  ObjectPool(T* tmpl, engine::Transform* parent, int defaultPoolCount) : template_(tmpl), parent_(parent) {
    if (!tmpl) {
      engine::Log::Error("An object pool was created without a template; it hands out nothing");
      return;
    }
    for (int i = 0; i < defaultPoolCount; ++i) AddEntry();
  }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  ObjectPool(ObjectPool&&) noexcept = default;
  ObjectPool& operator=(ObjectPool&&) noexcept = default;

  // The first idle copy in creation order, else a new one; nullptr only without a template.
  T* BorrowObject() {
    for (PooledObject<T>& entry : pooledObjects_)
      if (!entry.IsBorrowed() && entry.InstancedObject()) return entry.Borrow();
    PooledObject<T>* entry = AddEntry();
    return entry ? entry->Borrow() : nullptr;
  }

  void ReturnObject(T* instancedObject) {
    for (PooledObject<T>& entry : pooledObjects_) {
      if (entry.IsCorrectObject(instancedObject)) {
        entry.Return();
        return;
      }
    }
    engine::Log::Warning("{} was not handed out by this object pool; it is left as it is",
                         instancedObject ? instancedObject->gameObject().Path() : std::string("A null object"));
  }

  const std::vector<PooledObject<T>>& PooledObjects() const { return pooledObjects_; }
  T* Template() const { return template_.Get(); }

private:
  PooledObject<T>* AddEntry() {
    T* tmpl = template_.Get();
    if (!tmpl) {
      engine::Log::Error("The object pool's template is gone; no copy can be made");
      return nullptr;
    }
    pooledObjects_.emplace_back(*tmpl, parent_.Get());
    if (!pooledObjects_.back().InstancedObject()) {
      pooledObjects_.pop_back();  // Instantiate failed and said why
      return nullptr;
    }
    return &pooledObjects_.back();
  }

  engine::Ref<T> template_;
  engine::Ref<engine::Transform> parent_;
  std::vector<PooledObject<T>> pooledObjects_;
};

}  // namespace Brenvik::ObjectPool

namespace game {
template <class T>
using ObjectPool = Brenvik::ObjectPool::ObjectPool<T>;
template <class T>
using PooledObject = Brenvik::ObjectPool::PooledObject<T>;
}  // namespace game
