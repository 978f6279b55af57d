#pragma once
// The score rule of the cloud services, shared by the embedded backend and the server: a posted
// score is a whole number from 0 to maxScore. Scores travel as doubles (the leaderboard's type), so
// fractions, NaN and infinities are refused here rather than rounded.
#include <string>

namespace cloud {

class ScoreRules {
public:
  long long maxScore = 0;

  // Empty when `score` is acceptable, else the reason in words.
  std::string Check(double score) const;
};

}  // namespace cloud
