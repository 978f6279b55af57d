/*
 * Maps each error code to a short lower-case text for log lines; the texts are string literals, so
 * callers may keep the pointer and must not free it.
 */
#include "cloud/CloudResult.h"

namespace cloud {

const char* CloudErrorCodeName(CloudErrorCode code) {
  switch (code) {
    case CloudErrorCode::None:
      return "none";
    case CloudErrorCode::Unavailable:
      return "unavailable";
    case CloudErrorCode::Timeout:
      return "timeout";
    case CloudErrorCode::NotInitialized:
      return "not initialized";
    case CloudErrorCode::NotSignedIn:
      return "not signed in";
    case CloudErrorCode::Unauthorized:
      return "unauthorized";
    case CloudErrorCode::InvalidArgument:
      return "invalid argument";
    case CloudErrorCode::NotFound:
      return "not found";
    case CloudErrorCode::Conflict:
      return "conflict";
    case CloudErrorCode::RateLimited:
      return "rate limited";
    case CloudErrorCode::ServiceError:
      return "service error";
  }
  // Reached only by a value outside the enumerators, since the switch has no default.
  return "unknown";
}

}  // namespace cloud
