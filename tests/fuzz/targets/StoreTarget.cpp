// The device store file as found on a player's disk: the input is written as store.db (the corpus
// holds real stores, so mutations are damaged stores), then opened, read, written, erased and
// opened again. A file is either refused with a message or set aside, or it gives a store that
// works: every read answers, every write is saved and reads back, and the store we leave behind
// opens again as it is.
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "FuzzTargets.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

// One folder per fuzzing process, emptied before each input; in memory where the system has it.
const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path f = base / ("nf-fuzz-store-" + std::to_string(::getpid()));
    fs::create_directories(f);
    engine::Log::SetConsoleEnabled(false);
    return f;
  }();
  return folder;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

int SetAside(const fs::path& folder) {
  int n = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    n += entry.path().filename().string().find(".corrupt-") != std::string::npos;
  return n;
}

std::unique_ptr<KeyValueStore> OpenOrRefuse(const fs::path& file) {
  KeyValueStore::Options options;
  options.busyTimeout = std::chrono::milliseconds(0);  // nothing else uses the folder
  try {
    return KeyValueStore::Open(file, options);
  } catch (const std::runtime_error& e) {
    Check(std::string(e.what()).find(file.string()) != std::string::npos);  // says which file
    return nullptr;
  }
}

}  // namespace

int Store(const uint8_t* data, size_t size) {
  const fs::path& folder = Folder();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
  const fs::path file = folder / "store.db";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  auto store = OpenOrRefuse(file);
  if (!store) return 0;
  const int setAside = SetAside(folder);

  const auto entries = store->All();
  for (const auto& e : entries) {
    Check(store->HasKey(e.key));
    const int i = store->GetInt(e.key, 0);
    const float f = store->GetFloat(e.key, 0);
    if (e.type == KeyValueStore::Entry::Int) Check(i == e.intValue && f == static_cast<float>(e.intValue));
  }
  // Writes over what the file held, across types, and new keys.
  if (!entries.empty()) {
    const std::string& key = entries.front().key;
    Check(store->SetFloat(key, 2.5f) && store->GetFloat(key, 0) == 2.5f);
    Check(store->SetInt(key, INT_MIN) && store->GetInt(key, 0) == INT_MIN);
  }
  Check(store->SetInt("coins", static_cast<int>(size)) &&
        store->GetInt("coins", -1) == static_cast<int>(size));
  Check(store->SetFloat("Music-Volume", 0.25f) && store->GetFloat("Music-Volume", 0) == 0.25f);
  Check(store->UnsavedCount() == 0);
  store.reset();

  // The store we leave is ours: it opens again with our values, nothing set aside.
  store = OpenOrRefuse(file);
  Check(store != nullptr);
  Check(store->GetInt("coins", -1) == static_cast<int>(size));
  Check(store->DeleteAll() && store->All().empty());
  store.reset();
  Check(SetAside(folder) == setAside);
  return 0;
}

}  // namespace fuzz
