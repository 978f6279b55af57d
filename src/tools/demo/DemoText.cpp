/*
 * Fills a count into a text pattern in one pass.
 */
#include "tools/demo/DemoText.h"

namespace tools {

std::string DemoText::WithCount(std::string_view pattern, long long count) {
  const std::string number = std::to_string(count);
  std::string out;
  out.reserve(pattern.size() + number.size());
  for (size_t i = 0; i < pattern.size();) {
    // substr shortens at the end, so a trailing "{0" is copied as text.
    if (pattern.substr(i, 3) == "{0}") {
      out += number;
      i += 3;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

}  // namespace tools
