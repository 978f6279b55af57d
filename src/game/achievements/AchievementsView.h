#pragma once
// The application's one achievement pop-up holder, placed on the persistent interface and bound by
// AchievementsInstaller.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class AchievementView;
struct AchievementModel;

class AchievementsView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<AchievementsView>& t);

  void ShowAchievement(const AchievementModel& model);

  // Editor-set.
  engine::Ref<AchievementView> achievement;
};

}  // namespace game
