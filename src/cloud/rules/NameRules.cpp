/*
 * Checks a display name byte by byte and returns the first problem found as text, or an empty
 * string.
 */
#include "cloud/rules/NameRules.h"

#include <fmt/format.h>

namespace cloud {

bool NameRules::IsAllowedCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
         c == '_' || c == '.';
}

std::string NameRules::Check(std::string_view name) const {
  const auto n = static_cast<long long>(name.size());
  if (n < minLength || n > maxLength)
    return fmt::format("a name has {} to {} characters; this one has {}", minLength, maxLength, n);
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (!IsAllowedCharacter(c)) {
      // Without the unsigned cast a byte above 0x7F could be formatted as a negative number.
      const auto byte = static_cast<unsigned char>(c);
      return fmt::format(
          "character {} (byte 0x{:02X}) is not allowed: use A-Z, a-z, 0-9, space, '-', '_' or '.'", i + 1,
          byte);
    }
    if (c == ' ' && i + 1 < name.size() && name[i + 1] == ' ')
      return fmt::format("two spaces in a row at character {}", i + 1);
  }
  // front() and back() need a non-empty name; the length check ensures that while minLength is at
  // least 1, as CloudRules::FromJson requires.
  if (name.front() == ' ' || name.back() == ' ') return "a name does not start or end with a space";
  return {};
}

}  // namespace cloud
