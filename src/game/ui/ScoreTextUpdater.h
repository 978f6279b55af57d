#pragma once
// A number label that counts from the number it shows to a target in updateDelay seconds of game
// time (a paused game holds the count). Negative numbers show as 0; with a prefix the label reads
// "<prefix> <number>".
//
// Each frame while counting: currentProgress = min(currentProgress + dt / updateDelay, 1) and the
// shown number is startScore + the whole part (toward zero) of currentProgress x scoreDifference, so
// a count down (40 to 25) steps through every number on the way. With updateDelay 0 the count ends
// on the next frame. The label is rewritten only when the shown number changes, into storage it
// keeps, so a finished or running count allocates nothing per frame.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Text;
}  // namespace engine

namespace game {

class ScoreTextUpdater : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<ScoreTextUpdater>& t);

  void Update() override;

  // Counts from the number shown now to `target`.
  void UpdateScoreTo(int target);
  // Shows `target` at once and ends any count.
  void UpdateScoreInstantly(int target);
  void SetPrefixText(std::string_view prefix);

  float UpdateDelay() const { return updateDelay; }
  int CurrentScore() const { return currentScore; }
  bool IsCounting() const { return currentProgress < 1; }

  // Editor-set.
  engine::Ref<engine::Text> scoreText;
  float updateDelay = 1;  // s for a whole count (0 to 3)

private:
  void Show();

  float currentProgress = 1;
  int startScore = 0;
  int currentScore = 0;
  int scoreDifference = 0;
  std::string prefixText;
  std::string shown_;
  int shownScore_ = -1;
  bool shownOnce_ = false;
};

}  // namespace game
