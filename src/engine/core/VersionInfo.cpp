/*
 * Turns the compile-time version text into two strings that are computed once and then shared.
 * Standard() normalises the raw definition, and Build() cuts the last number from that result, so
 * it has three parts.
 */
#include "engine/core/VersionInfo.h"

#ifndef NF_VERSION
#define NF_VERSION "0.0.0.0"
#endif

namespace engine {

std::string VersionInfo::Normalize(std::string_view raw) {
  std::string out;
  out.reserve(16);
  size_t pos = 0;
  for (int part = 0; part < 4; ++part) {
    size_t digits = 0;
    size_t start = pos;
    // After the last part, pos is raw.size() + 1. For "1.2" the third pass has pos 4 against size
    // 3, skips the scan and writes "0".
    if (pos <= raw.size()) {
      size_t end = raw.find('.', pos);
      if (end == std::string_view::npos) end = raw.size();
      while (start + digits < end && raw[start + digits] >= '0' && raw[start + digits] <= '9') ++digits;
      pos = end + 1;  // past the end once the text has no more parts
    }
    if (part > 0) out.push_back('.');
    if (digits == 0) out.push_back('0');
    else out.append(raw.substr(start, digits));
  }
  return out;
}

std::string VersionInfo::CutBeforeLastDot(std::string_view text) {
  const size_t dot = text.rfind('.');
  return std::string(dot == std::string_view::npos ? text : text.substr(0, dot));
}

const std::string& VersionInfo::Standard() {
  // A function-local static is initialised on first call, so the returned reference stays valid
  // for later callers.
  static const std::string standard = Normalize(NF_VERSION);
  return standard;
}

const std::string& VersionInfo::Build() {
  static const std::string build = CutBeforeLastDot(Standard());
  return build;
}

}  // namespace engine
