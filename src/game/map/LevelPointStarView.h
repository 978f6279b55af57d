#pragma once
// The stars under a level point: switched off as a whole on a locked point; on an unlocked one,
// star graphic k is shown exactly when k < stars (more stars than graphics show them all).
//
// Lifecycle: part of the level point template; set by LevelPointView.Init.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LevelPointStarView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<LevelPointStarView>& t);

  std::vector<engine::Ref<engine::GameObject>> starObjects;  // in order

  void ShowStars(bool isUnlocked, int stars);
};

}  // namespace game
