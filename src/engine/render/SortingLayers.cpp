/*
 * Reads the ordered list of layer names from a JSON array and finds a name's position in it. Load
 * only fetches the text and hands it to Parse. Parse collects the names in a local list and
 * replaces the members as its last step, so any error leaves the former list in force.
 */
#include "engine/render/SortingLayers.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFile.h"

namespace engine {

bool SortingLayers::Load(const std::filesystem::path& file, std::string& error) {
  std::string text, why;
  if (!AssetFile::Read(file, text, why)) {
    error = file.generic_string() + ": " + why;
    return false;
  }
  return Parse(text, file.generic_string(), error);
}

bool SortingLayers::Parse(std::string_view text, const std::string& source, std::string& error) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text, nullptr, true, true);
  } catch (const nlohmann::json::exception& e) {
    error = source + ": not valid JSON: " + e.what();
    return false;
  }
  if (!j.is_array() || j.empty()) {
    error = source + ": must be a non-empty array of layer names, back to front, e.g. [\"Background\", \"Default\", \"UI\"]";
    return false;
  }
  std::vector<std::string> names;
  int defaultIndex = -1;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_string() || j[i].get<std::string>().empty()) {
      error = source + ": entry " + std::to_string(i) + " must be a non-empty layer name";
      return false;
    }
    std::string name = j[i].get<std::string>();
    for (auto& n : names)
      if (n == name) {
        error = source + ": layer \"" + name + "\" is listed twice";
        return false;
      }
    if (name == kDefault) defaultIndex = static_cast<int>(i);
    names.push_back(std::move(name));
  }
  if (defaultIndex < 0) {
    error = source + ": the list must contain the layer \"Default\"";
    return false;
  }
  names_ = std::move(names);
  defaultIndex_ = defaultIndex;
  return true;
}

// The match is exact, case included: with ["Background", "Default"], "Default" gives 1 and
// "default" gives -1.
int SortingLayers::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
