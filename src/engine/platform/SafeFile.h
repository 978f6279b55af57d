#pragma once
// Writes whole files so that no reader ever sees half of one and nothing is written through a
// symbolic link: the bytes go to a fresh temporary name beside the target (created exclusively,
// never following a link) and are renamed over it, which replaces a link at that name instead of
// writing into whatever it points at.
//
// Two kinds of path. The user's own (a --screenshot folder) may be absolute and may pass through
// links the user made. A path that comes from data someone else wrote (a play script sent with a
// bug report) is confined: relative, no "." or ".." parts, resolved below the working folder one
// folder at a time with O_NOFOLLOW, so every component that is a link is refused, including one
// planted between the check and the write.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class SafeFile {
public:
  // The lexical rule for a confined path; `error` says what is wrong with it.
  static bool CheckConfined(std::string_view path, std::string& error);
  // Writes `bytes` at `path` below the working folder, creating missing folders; refuses links.
  static bool WriteConfined(std::string_view path, std::string_view bytes, std::string& error);
  // Writes `bytes` at the user's `path`, creating missing folders.
  static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);
};

}  // namespace engine
