#pragma once
// The build's version, taken from the compile definition NF_VERSION (the project version in CMake).
// Standard is always four dot-separated numbers; Build drops the last of them ("0.1.0.1" -> "0.1.0").
#include <string>
#include <string_view>

namespace engine {

class VersionInfo {
public:
  static const std::string& Standard();
  static const std::string& Build();

  // How Standard is made from a raw version text: each dot-separated part keeps its leading digits
  // ("3-beta" -> "3", "" or "x" -> "0"), missing parts become "0" and parts past the fourth are
  // dropped, so "1.2" -> "1.2.0.0".
  static std::string Normalize(std::string_view raw);
  // The text before its last "."; the whole text when it has none.
  static std::string CutBeforeLastDot(std::string_view text);
};

}  // namespace engine
