#include "app/StoreCommand.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace app {

namespace {
std::string FormatFloat(float v) { return fmt::format("{}", v); }
}  // namespace

int StoreCommand::Dump(const std::filesystem::path& storeFile, std::ostream& out) {
  auto store = engine::KeyValueStore::Open(storeFile);
  for (const auto& e : store->All()) {
    out << engine::EscapeForLog(e.key) << '\t' << (e.type == engine::KeyValueStore::Entry::Int ? "int" : "float") << '\t'
        << (e.type == engine::KeyValueStore::Entry::Int ? std::to_string(e.intValue) : FormatFloat(e.floatValue)) << '\n';
  }
  return 0;
}

int StoreCommand::Get(const std::filesystem::path& storeFile, const std::string& key, std::ostream& out, std::ostream& err) {
  auto store = engine::KeyValueStore::Open(storeFile);
  for (const auto& e : store->All()) {
    if (e.key != key) continue;
    out << (e.type == engine::KeyValueStore::Entry::Int ? std::to_string(e.intValue) : FormatFloat(e.floatValue)) << '\n';
    return 0;
  }
  err << "No key \"" << engine::EscapeForLog(key) << "\" in " << storeFile.string() << '\n';
  return 1;
}

int StoreCommand::Set(const std::filesystem::path& storeFile, const std::string& key, const std::string& type,
                      const std::string& value, std::ostream& err) {
  if (key.empty()) {
    err << "The key must not be empty\n";
    return 2;
  }
  const char* b = value.data();
  const char* e = value.data() + value.size();
  if (type == "int") {
    int v = 0;
    auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e) {
      err << "\"" << value << "\" is not a 32-bit integer\n";
      return 2;
    }
    engine::KeyValueStore::Open(storeFile)->SetInt(key, v);
    return 0;
  }
  if (type == "float") {
    float v = 0;
    auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) {
      err << "\"" << value << "\" is not a finite number\n";
      return 2;
    }
    engine::KeyValueStore::Open(storeFile)->SetFloat(key, v);
    return 0;
  }
  err << "The type must be int or float, not \"" << type << "\"\n";
  return 2;
}

int StoreCommand::Erase(const std::filesystem::path& storeFile, std::ostream& out) {
  engine::KeyValueStore::Open(storeFile)->DeleteAll();
  out << "Erased every key of " << storeFile.string() << '\n';
  return 0;
}

}  // namespace app
