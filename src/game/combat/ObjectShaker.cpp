/*
 * Offsets an object's local position at random each frame and puts it back afterwards. ShakeAsync
 * opens a ShakeScope whose constructor and destructor pair BeginShake with EndShake, so the count
 * of running shakes stays balanced on every way out of the coroutine. Overlapping shakes share
 * that count and one rest position. Jitter writes absolute positions built from that rest
 * position, so offsets never pile up.
 */
#include "game/combat/ObjectShaker.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tasks/FrameAsync.h"

namespace game {

// Ends one shake when the routine finishes or is destroyed at a suspension
// point; the shaker may be gone by then.
struct ShakeScope {
  explicit ShakeScope(ObjectShaker& shaker) : shaker_(&shaker) { shaker.BeginShake(); }
  ~ShakeScope() {
    if (ObjectShaker* s = shaker_.Get()) s->EndShake();
  }
  ShakeScope(const ShakeScope&) = delete;
  ShakeScope& operator=(const ShakeScope&) = delete;
  engine::Ref<ObjectShaker> shaker_;
};

void ObjectShaker::Describe(engine::TypeBuilder<ObjectShaker>& t) {
  t.Field("spread", &ObjectShaker::spread, 0.0f, 0.1f);
}

void ObjectShaker::BeginShake() {
  if (runningShakes_ == 0) initialPosition = transform().LocalPosition();
  ++runningShakes_;
}

void ObjectShaker::EndShake() {
  if (runningShakes_ > 0) --runningShakes_;
  if (runningShakes_ == 0) transform().SetLocalPosition(initialPosition);
}

void ObjectShaker::Jitter() {
  engine::Runtime* rt = GetRuntime();
  if (!rt) return;
  engine::Random& random = rt->GetRandom();
  const float x = random.Range(-spread, spread);
  const float y = random.Range(-spread, spread);
  const float z = random.Range(-spread, spread);
  transform().SetLocalPosition(initialPosition + engine::Vec3{x, y, z});
}

engine::Task ObjectShaker::ShakeAsync(float duration) {
  ShakeScope scope(*this);
  engine::Ref<ObjectShaker> self(this);
  float elapsed = 0;
  while (elapsed < duration) {
    // Looked up again after every wait, since the shaker may have been destroyed in between.
    ObjectShaker* shaker = self.Get();
    if (!shaker || !shaker->GetRuntime()) co_return;
    shaker->Jitter();
    // The first frame counts too: a duration of 0.25 with frames of 0.1 s jitters three times, at
    // elapsed 0, 0.1 and 0.2.
    elapsed += shaker->GetRuntime()->GetTime().DeltaTime();
    co_await engine::FrameAsync::WaitForNextFrame();
  }
}

}  // namespace game
