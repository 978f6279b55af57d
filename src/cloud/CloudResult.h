#pragma once
// The outcome of one cloud call: a value, or an error with a code the caller can act on and a
// message for the log. A default-made result is a failure ("no result"), so a call that was never
// answered reads as failed, never as an empty success.
#include <optional>
#include <string>
#include <utility>

namespace cloud {

enum class CloudErrorCode {
  None,
  Unavailable,      // offline, unreachable, or failed on purpose (--cloud-fail)
  Timeout,          // no answer before the deadline
  NotInitialized,   // the services were not initialised
  NotSignedIn,      // no player is signed in
  Unauthorized,     // the service refused the player's token
  InvalidArgument,  // the service refused what was sent (name, score, limit, ...)
  NotFound,         // no such entry (a player with no score yet)
  Conflict,         // a repeated post
  RateLimited,      // too many calls; try later
  ServiceError,     // the service failed on its side
};

const char* CloudErrorCodeName(CloudErrorCode code);

struct CloudError {
  CloudErrorCode code = CloudErrorCode::None;
  std::string message;
};

// For calls that only succeed or fail.
struct Done {};

template <class T>
class CloudResult {
public:
  CloudResult() : error_{CloudErrorCode::Unavailable, "no result"} {}

  static CloudResult Success(T value) {
    CloudResult r;
    r.value_.emplace(std::move(value));
    r.error_ = {};
    return r;
  }
  static CloudResult Failure(CloudErrorCode code, std::string message) {
    CloudResult r;
    r.error_ = {code, std::move(message)};
    return r;
  }
  static CloudResult Failure(CloudError error) { return Failure(error.code, std::move(error.message)); }

  bool IsOk() const { return value_.has_value(); }
  const T& Value() const { return *value_; }
  T& Value() { return *value_; }
  const CloudError& Error() const { return error_; }
  CloudErrorCode Code() const { return error_.code; }

private:
  std::optional<T> value_;
  CloudError error_;
};

}  // namespace cloud
