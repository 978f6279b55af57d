#pragma once
// One score post as it reaches a backend: the client makes the random post id and stamps its clock.
#include <cstdint>
#include <string>

namespace cloud {

struct ScorePost {
  std::string leaderboardId;
  double score = 0;
  std::string postId;  // 32 lowercase hex digits
  int64_t sentAt = 0;  // Unix seconds on the sender's clock
};

}  // namespace cloud
