// Replays every kept fuzz input through its entry point, so an input that once crashed stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "FuzzTargets.h"

namespace {

using Entry = int (*)(const uint8_t*, size_t);

// Feeds each regular file directly inside the target's corpus folder to its entry point;
// subfolders are not searched.
void ReplayCorpus(const char* target, Entry entry) {
  std::filesystem::path dir = std::filesystem::path(NF_SOURCE_DIR) / "tests/fuzz/corpus" / target;
  // Ends this function before the iterator, which would throw on a missing folder.
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  int files = 0;
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    if (!f.is_regular_file()) continue;
    std::ifstream in(f.path(), std::ios::binary);
    // The extra parentheses stop this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(f.path().string());
    // The result is ignored: a target reports a broken rule by trapping, which ends the whole test
    // process.
    entry(bytes.data(), bytes.size());
    files++;
  }
  // An empty folder would otherwise pass without testing anything.
  EXPECT_GT(files, 0) << "corpus " << target << " is empty";
}

}  // namespace

// The first argument must match a folder name under tests/fuzz/corpus, so a new target needs a
// folder with at least one input.
TEST(FuzzReplay, ScriptParser) { ReplayCorpus("script_parser", fuzz::ScriptParser); }
TEST(FuzzReplay, SceneLoader) { ReplayCorpus("scene_loader", fuzz::SceneLoader); }
TEST(FuzzReplay, FieldReflection) { ReplayCorpus("field_reflection", fuzz::FieldReflection); }
TEST(FuzzReplay, Store) { ReplayCorpus("store", fuzz::Store); }
TEST(FuzzReplay, Sprite) { ReplayCorpus("sprite", fuzz::Sprite); }
TEST(FuzzReplay, Animation) { ReplayCorpus("animation", fuzz::Animation); }
TEST(FuzzReplay, Sound) { ReplayCorpus("sound", fuzz::Sound); }
TEST(FuzzReplay, LayerSettings) { ReplayCorpus("layer_settings", fuzz::LayerSettings); }
TEST(FuzzReplay, SettingsFiles) { ReplayCorpus("settings_files", fuzz::SettingsFiles); }
TEST(FuzzReplay, Prefab) { ReplayCorpus("prefab", fuzz::Prefab); }
