/*
 * Reads and edits the key-value store file from the command line, one operation per call. Each
 * method opens the store for itself and lets it go on return, so the calls share no open store.
 * Dump and Get walk the list of entries, while Set and Erase turn the store's success flag into
 * the exit code.
 */
#include "app/StoreCommand.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace app {

namespace {
// The shortest text that reads back as the same float: 0.1f prints as 0.1, and passing that to Set
// gives the same value again.
std::string FormatFloat(float v) { return fmt::format("{}", v); }

// A failed write is only reported here (the store logs what happened and what to do): the command
// exits 1 and the value is not kept for a retry that would never come.
std::unique_ptr<engine::KeyValueStore> OpenStore(const std::filesystem::path& storeFile) {
  engine::KeyValueStore::Options options;
  options.failedWrites = engine::KeyValueStore::FailedWrites::Report;
  return engine::KeyValueStore::Open(storeFile, options);
}
}  // namespace

int StoreCommand::Dump(const std::filesystem::path& storeFile, std::ostream& out) {
  auto store = OpenStore(storeFile);
  bool complete = true;
  for (const auto& e : store->All(&complete)) {
    out << engine::EscapeForLog(e.key) << '\t'
        << (e.type == engine::KeyValueStore::Entry::Int ? "int" : "float") << '\t'
        << (e.type == engine::KeyValueStore::Entry::Int ? std::to_string(e.intValue)
                                                        : FormatFloat(e.floatValue))
        << '\n';
  }
  return complete ? 0 : 1;
}

int StoreCommand::Get(const std::filesystem::path& storeFile, const std::string& key, std::ostream& out,
                      std::ostream& err) {
  auto store = OpenStore(storeFile);
  bool complete = true;
  // Searching the entries yields the value with its type, which the caller does not have to name.
  // The comparison uses the raw key, not the escaped form Dump prints.
  for (const auto& e : store->All(&complete)) {
    if (e.key != key) continue;
    out << (e.type == engine::KeyValueStore::Entry::Int ? std::to_string(e.intValue)
                                                        : FormatFloat(e.floatValue))
        << '\n';
    return 0;
  }
  // The key may be among the entries that could not be read, so it is not reported as missing.
  if (!complete) return 1;
  err << "No key \"" << engine::EscapeForLog(key) << "\" in " << storeFile.string() << '\n';
  return 1;
}

int StoreCommand::Set(const std::filesystem::path& storeFile, const std::string& key, const std::string& type,
                      const std::string& value, std::ostream& err) {
  if (key.empty()) {
    err << "The key must not be empty\n";
    return 2;
  }
  // All checks come before OpenStore, so refused input never touches the file.
  const char* b = value.data();
  const char* e = value.data() + value.size();
  if (type == "int") {
    int v = 0;
    auto r = std::from_chars(b, e, v);
    // Leftover text is refused, as in 12x, and so is 3000000000, which overflows int.
    if (r.ec != std::errc() || r.ptr != e) {
      err << "\"" << value << "\" is not a 32-bit integer\n";
      return 2;
    }
    return OpenStore(storeFile)->SetInt(key, v) ? 0 : 1;
  }
  if (type == "float") {
    float v = 0;
    auto r = std::from_chars(b, e, v);
    // from_chars accepts inf and nan, hence the extra test.
    if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) {
      err << "\"" << value << "\" is not a finite number\n";
      return 2;
    }
    return OpenStore(storeFile)->SetFloat(key, v) ? 0 : 1;
  }
  err << "The type must be int or float, not \"" << type << "\"\n";
  return 2;
}

int StoreCommand::Erase(const std::filesystem::path& storeFile, std::ostream& out) {
  if (!OpenStore(storeFile)->DeleteAll()) return 1;
  out << "Erased every key of " << storeFile.string() << '\n';
  return 0;
}

}  // namespace app
