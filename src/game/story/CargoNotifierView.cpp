/*
 * Turns passenger events from the cargo controller into timed on-screen notices. The event
 * handlers only push a bool into a queue; Update takes one entry at a time and starts a ShowAsync
 * routine for it, which borrows a pooled view, fills it, waits and hands it back.
 */
#include "game/story/CargoNotifierView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/Injector.h"
#include "engine/tasks/FrameAsync.h"
#include "game/passengers/CargoController.h"

namespace game {

void CargoNotifierView::Describe(engine::TypeBuilder<CargoNotifierView>& t) {
  t.Field("cargoNotificationTemplate", &CargoNotifierView::cargoNotificationTemplate)
      .Field("notificationDelay", &CargoNotifierView::notificationDelay);
}

void CargoNotifierView::Inject(engine::Injector& in) {
  in.Get(cargoController);
  in.Get(settings);
}

void CargoNotifierView::Start() {
  cargoAdded_ = cargoController->OnCargoAdded.Subscribe([this](Cargo*) { notificationQueue.push(true); });
  cargoRemoved_ = cargoController->OnCargoRemoved.Subscribe([this] { notificationQueue.push(false); });
  notificationPool =
      std::make_unique<ObjectPool<CargoNotificationView>>(cargoNotificationTemplate.Get(), &transform(), kPoolSize);
}

// The timer keeps running while the queue is empty, so a notice after a quiet spell appears
// without waiting. Time beyond the delay is dropped by the reset to 0: with a delay of 1 s and
// frames of 0.4 s, waiting notices appear 1.2 s apart.
void CargoNotifierView::Update() {
  currentDelay += GetRuntime()->GetTime().DeltaTime();
  if (currentDelay < notificationDelay) return;
  if (notificationQueue.empty()) return;
  const bool isAdded = notificationQueue.front();
  notificationQueue.pop();
  StartRoutine(ShowAsync(isAdded));
  currentDelay = 0;
}

engine::Task CargoNotifierView::ShowAsync(bool isAdded) {
  if (!notificationPool) co_return;
  engine::Ref<CargoNotificationView> notice = notificationPool->BorrowObject();
  if (!notice) co_return;
  notice->Show(settings->PersonsPerCargo(), isAdded);
  co_await engine::FrameAsync::DelayAsync(kNoticeDuration);
  // The routine belongs to this component, so it only gets here while the notifier is active.
  if (CargoNotificationView* view = notice.Get()) notificationPool->ReturnObject(view);
}

}  // namespace game
