/*
 * Animates a number label by linear interpolation. UpdateScoreTo only sets up a count, Update
 * advances it frame by frame, and whatever reaches the label goes through Show. currentProgress
 * tells whether a count runs: below 1 it does, and from 1 on Update returns at once.
 */
#include "game/ui/ScoreTextUpdater.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

namespace game {

void ScoreTextUpdater::Describe(engine::TypeBuilder<ScoreTextUpdater>& t) {
  t.Field("scoreText", &ScoreTextUpdater::scoreText)
      .Field("updateDelay", &ScoreTextUpdater::updateDelay, 0.0f, 3.0f);
}

// A new target in mid-count starts from the number reached and takes the full updateDelay again:
// at 40, a target of 25 gives a difference of -15.
void ScoreTextUpdater::UpdateScoreTo(int target) {
  startScore = currentScore;
  scoreDifference = target - currentScore;
  currentProgress = 0;
}

void ScoreTextUpdater::UpdateScoreInstantly(int target) {
  currentScore = target;
  currentProgress = 1;
  Show();
}

void ScoreTextUpdater::SetPrefixText(std::string_view prefix) {
  prefixText.assign(prefix.data(), prefix.size());
  shownOnce_ = false;  // the label changes even when the number does not
  Show();
}

void ScoreTextUpdater::Update() {
  if (currentProgress >= 1) return;
  const float dt = GetRuntime() != nullptr ? GetRuntime()->GetTime().DeltaTime() : 0.0f;
  // The test avoids a division by zero, and the cap at exactly 1 makes the last step land on the
  // target. Halfway from 40 to 25, -7.5 is cut to -7 and 33 is shown.
  currentProgress = updateDelay > 0 ? std::min(currentProgress + dt / updateDelay, 1.0f) : 1.0f;
  currentScore =
      startScore + static_cast<int>(std::trunc(static_cast<double>(currentProgress) * scoreDifference));
  Show();
}

void ScoreTextUpdater::Show() {
  engine::Text* text = scoreText.Get();
  if (text == nullptr) return;
  // Only the displayed number is clamped; currentScore stays negative, and the next count starts
  // from there.
  const int score = std::max(currentScore, 0);
  if (shownOnce_ && score == shownScore_) return;
  shownOnce_ = true;
  shownScore_ = score;
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof(digits), score).ptr;
  shown_.clear();
  if (!prefixText.empty()) {
    shown_ += prefixText;
    shown_ += ' ';
  }
  shown_.append(digits, end);
  text->SetText(shown_);
}

}  // namespace game
