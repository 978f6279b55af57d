#pragma once
// What makes a score post acceptable besides its score: a `post_id` of 32 lowercase hex digits
// (128 random bits, made by the client) seen for the first time, and a `sent_at` (Unix seconds, the
// client's clock) no more than maxClockSkew seconds from the receiver's clock. Together they make a
// captured post useless to replay: within the skew window its id is known, after it the time is
// stale, so a receiver only has to remember ids for twice the skew.
#include <cstdint>
#include <string>
#include <string_view>

namespace cloud {

class PostRules {
public:
  int64_t maxClockSkew = 300;  // s

  static bool IsPostId(std::string_view postId);
  // Empty when `sentAt` is close enough to `now` (both Unix seconds), else the reason.
  std::string CheckSentAt(int64_t sentAt, int64_t now) const;
  // How long a receiver must remember a post id (s).
  int64_t RememberFor() const { return 2 * maxClockSkew; }
};

}  // namespace cloud
