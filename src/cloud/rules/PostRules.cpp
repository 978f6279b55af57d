/*
 * Checks the form of a post id and the age of a post.
 */
#include "cloud/rules/PostRules.h"

#include <fmt/format.h>

namespace cloud {

bool PostRules::IsPostId(std::string_view postId) {
  if (postId.size() != 32) return false;
  for (char c : postId)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string PostRules::CheckSentAt(int64_t sentAt, int64_t now) const {
  // Clocks may be off either way, so the distance is used: at 300 s it passes, at 301 s it fails
  // by default.
  const int64_t off = sentAt > now ? sentAt - now : now - sentAt;
  if (off > maxClockSkew)
    return fmt::format(
        "sent_at is {} s away from the receiver's clock (at most {} s); check the device clock", off,
        maxClockSkew);
  return {};
}

}  // namespace cloud
