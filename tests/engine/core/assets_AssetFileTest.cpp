// The size limit of asset and script files: refused before anything is parsed, with a message
// the callers prefix with the file.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/JsonFile.h"
#include "engine/core/assets_TestComponents.h"

namespace {

// A JSON document of exactly `bytes` bytes (at least 3): "[0]" padded with spaces.
std::string JsonOfSize(std::uintmax_t bytes) {
  std::string text = "[0]";
  text.resize(static_cast<size_t>(bytes), ' ');
  return text;
}

}  // namespace

TEST(AssetFile, FilesUpToTheLimitLoadAndLargerOnesAreRefusedUnparsed) {
  assets_test::TempAssets files;
  struct Case {
    std::uintmax_t bytes;
    bool loads;
  } cases[] = {{3, true}, {engine::AssetFile::kMaxBytes, true}, {engine::AssetFile::kMaxBytes + 1, false},
               {std::uintmax_t{50} << 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    files.Write("scenes/Big.json", JsonOfSize(c.bytes));
    nlohmann::json doc;
    std::string error;
    EXPECT_EQ(engine::JsonFile::Read(files.Root() / "scenes/Big.json", doc, error), c.loads) << error;
    if (c.loads) continue;
    EXPECT_TRUE(doc.is_null());
    EXPECT_NE(error.find("an asset or script file may be at most 4 MiB"), std::string::npos) << error;
  }

  // Through the asset folder the message names the file and its size.
  engine::AssetDatabase assets(files.Root());
  nlohmann::json doc;
  std::string error;
  EXPECT_FALSE(assets.ReadJson("scenes/Big.json", doc, error));
  EXPECT_EQ(error, "assets/scenes/Big.json: the file is 50.0 MiB; an asset or script file may be at most 4 MiB");
}

TEST(AssetFile, MissingFilesAndFoldersAreNamedAsSuch) {
  assets_test::TempAssets files;
  std::string text, error;
  EXPECT_FALSE(engine::AssetFile::Read(files.Root() / "nothing.json", text, error));
  EXPECT_EQ(error, "file not found");
  EXPECT_FALSE(engine::AssetFile::Read(files.Root() / "scenes", text, error));
  EXPECT_EQ(error, "file not found");
}
