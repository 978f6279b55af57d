#pragma once
// The HUD's passenger notices: one "+n" notice per passenger that comes aboard, one "-n" per
// passenger removed (n = people per passenger figure). Notices wait in a queue and are shown one
// per `notificationDelay`, so a row losing three passengers at once shows three notices in turn.
// Each is a pooled copy of `cargoNotificationTemplate` (3 made at Start, more only when more are
// on screen at once), shown for 1 s of game time and then parked again.
#include <memory>
#include <queue>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/core/CargoControllerSettings.h"
#include "game/story/CargoNotificationView.h"
#include "game/utils/ObjectPool.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class CargoController;

class CargoNotifierView : public engine::Component {
public:
  static constexpr int kPoolSize = 3;
  static constexpr float kNoticeDuration = 1.0f;  // s of game time

  static void Describe(engine::TypeBuilder<CargoNotifierView>& t);
  void Inject(engine::Injector& in) override;

  void Start() override;
  void Update() override;

  size_t PendingNotifications() const { return notificationQueue.size(); }
  const ObjectPool<CargoNotificationView>* NotificationPool() const { return notificationPool.get(); }

  // Editor-set.
  engine::Ref<CargoNotificationView> cargoNotificationTemplate;
  float notificationDelay = 1.0f;  // s between two notices

private:
  engine::Task ShowAsync(bool isAdded);

  CargoController* cargoController = nullptr;
  const CargoControllerSettings* settings = nullptr;
  std::unique_ptr<ObjectPool<CargoNotificationView>> notificationPool;
  std::queue<bool> notificationQueue;  // true: a passenger came aboard; false: one was removed
  float currentDelay = 0;
  engine::Subscription cargoAdded_, cargoRemoved_;
};

}  // namespace game
