#pragma once
// The display-name rule of the cloud services, one copy for the embedded backend and the server:
// minLength..maxLength characters (3..20 by default), each of A-Z, a-z, 0-9, space, '-', '_' or
// '.', with no space at either end and never two spaces in a row. Anything else (markup, control
// characters, bytes that are not ASCII, bad UTF-8) is refused, so a stored name is always safe to
// show and to log.
#include <string>
#include <string_view>

namespace cloud {

class NameRules {
public:
  int minLength = 3;   // characters
  int maxLength = 20;  // characters

  // Empty when `name` is acceptable, else the reason in words (for the caller's error message).
  std::string Check(std::string_view name) const;
  static bool IsAllowedCharacter(char c);
};

}  // namespace cloud
