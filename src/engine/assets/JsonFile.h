#pragma once
// Reading the JSON of asset files: comments (// and /* */) are allowed; a malformed file reports the
// line and column of the problem ("line 3, column 7: syntax error while parsing object ...").
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class JsonFile {
public:
  // False with a message ("line L, column C: ...") when `text` is not JSON; `out` is then unchanged.
  static bool Parse(std::string_view text, nlohmann::json& out, std::string& error);
  // Reads and parses a file (refused unread above AssetFile::kMaxBytes). The message does not name
  // the file; callers prefix it.
  static bool Read(const std::filesystem::path& file, nlohmann::json& out, std::string& error);
};

}  // namespace engine
