#pragma once
// Text helpers of the demo parts.
#include <string>
#include <string_view>

namespace tools {

class DemoText {
public:
  // `pattern` with every "{0}" replaced by `count`; nothing else is interpreted, so any label text
  // from a scene file is safe.
  static std::string WithCount(std::string_view pattern, long long count);
};

}  // namespace tools
