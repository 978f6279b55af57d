#pragma once
// The tester's commands on the device store: dump, get, set, erase. Each returns the exit code:
// 0 done, 1 when the store could not be read or the change was not saved (the store logs what
// happened and what to do; nothing claims success after it), 2 for a bad key, type or value.
// A store that cannot be opened at all throws, as KeyValueStore::Open does.
#include <filesystem>
#include <iosfwd>
#include <string>

namespace app {

class StoreCommand {
 public:
  // Every key as key<TAB>int|float<TAB>value, sorted by key.
  static int Dump(const std::filesystem::path& storeFile, std::ostream& out);
  static int Get(const std::filesystem::path& storeFile, const std::string& key, std::ostream& out,
                 std::ostream& err);
  // type is "int" or "float"; the value must parse completely as that type.
  static int Set(const std::filesystem::path& storeFile, const std::string& key, const std::string& type,
                 const std::string& value, std::ostream& err);
  static int Erase(const std::filesystem::path& storeFile, std::ostream& out);
};

}  // namespace app
