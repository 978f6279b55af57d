#include "engine/core/VersionInfo.h"

#ifndef NF_VERSION
#define NF_VERSION "0.0.0.0"
#endif

namespace engine {

std::string VersionInfo::Normalize(std::string_view raw) {
  std::string out;
  size_t pos = 0;
  for (int part = 0; part < 4; ++part) {
    std::string digits;
    if (pos <= raw.size()) {
      size_t end = raw.find('.', pos);
      if (end == std::string_view::npos) end = raw.size();
      for (size_t i = pos; i < end && raw[i] >= '0' && raw[i] <= '9'; ++i) digits += raw[i];
      pos = end + 1;  // past the end once the text has no more parts
    }
    if (digits.empty()) digits = "0";
    if (part > 0) out += '.';
    out += digits;
  }
  return out;
}

std::string VersionInfo::CutBeforeLastDot(std::string_view text) {
  const size_t dot = text.rfind('.');
  return std::string(dot == std::string_view::npos ? text : text.substr(0, dot));
}

const std::string& VersionInfo::Standard() {
  static const std::string standard = Normalize(NF_VERSION);
  return standard;
}

const std::string& VersionInfo::Build() {
  static const std::string build = CutBeforeLastDot(Standard());
  return build;
}

}  // namespace engine
