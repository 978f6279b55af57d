#pragma once
// The tester's commands on the device store: dump, get, set, erase.
#include <filesystem>
#include <iosfwd>
#include <string>

namespace app {

class StoreCommand {
public:
  // Every key as key<TAB>int|float<TAB>value, sorted by key.
  static int Dump(const std::filesystem::path& storeFile, std::ostream& out);
  static int Get(const std::filesystem::path& storeFile, const std::string& key, std::ostream& out, std::ostream& err);
  // type is "int" or "float"; the value must parse completely as that type.
  static int Set(const std::filesystem::path& storeFile, const std::string& key, const std::string& type,
                 const std::string& value, std::ostream& err);
  static int Erase(const std::filesystem::path& storeFile, std::ostream& out);
};

}  // namespace app
