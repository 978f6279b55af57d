#pragma once
// The ordered sorting layers renderers are drawn in, first layer at the back. Loaded from
// assets/settings/SortingLayers.json, a JSON array of unique names that must include "Default":
//   ["Background", "Shadow", "Default", "Enemies", "Player", "Bullets", "Effects", "UI"]
// Renderers name their layer; a name missing from the list draws in "Default" (reported once).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
  static constexpr const char* kDefault = "Default";

  SortingLayers() : names_{kDefault} {}

  // Replaces the list with the file's; on failure leaves it unchanged and names the file in `error`.
  bool Load(const std::filesystem::path& file, std::string& error);
  // The same from JSON text; `source` names it in errors.
  bool Parse(std::string_view json, const std::string& source, std::string& error);

  // Position of the layer (0 = back), or -1 when there is no such layer.
  int IndexOf(std::string_view name) const;
  int DefaultIndex() const { return defaultIndex_; }
  const std::vector<std::string>& Names() const { return names_; }

private:
  std::vector<std::string> names_;
  int defaultIndex_ = 0;
};

}  // namespace engine
