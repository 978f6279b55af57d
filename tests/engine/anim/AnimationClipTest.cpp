/*
 * Checks how animation JSON becomes clips and controllers, and what the errors say when it is
 * malformed. Inline text is parsed to a JSON document first, then handed to
 * AnimationClip::FromJson or AnimationLibrary::AddController; good input is sampled at chosen
 * times, while bad input must be refused with an error containing a given fragment. The controller
 * and library tests also read the repository's own assets through NF_SOURCE_DIR, so renaming the
 * demo animations breaks them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/JsonFile.h"

using namespace engine;

namespace {
// A syntax error is recorded with EXPECT, not ASSERT, because gtest's ASSERT macros can only be
// used in functions that return void. The caller therefore carries on with whatever doc holds
// after the failure.
nlohmann::json Parse(const char* text) {
  nlohmann::json doc;
  std::string error;
  EXPECT_TRUE(JsonFile::Parse(text, doc, error)) << error;
  return doc;
}
}  // namespace

TEST(AnimationClipTest, SamplesLinearAndConstantTracks) {
  AnimationClip clip;
  std::string error;
  ASSERT_TRUE(AnimationClip::FromJson(Parse(R"({
    "tracks": [
      {"property": "position", "keys": [[0.5, [0, 0]], [1.5, [10, -20]]]},
      {"property": "rotation", "interpolation": "constant", "keys": [[0, 0], [1, 90]]},
      {"property": "scale", "keys": [[0, 2]]},
      {"property": "color", "keys": [[0, "#FF000080"], [1, [0, 0, 1]]]}
    ],
    "events": [{"time": 1.5, "function": "B"}, {"time": 0.2, "function": "A"}]
  })"), "Test", clip, error)) << error;
  EXPECT_FLOAT_EQ(clip.Length(), 1.5f);  // the last key or event
  EXPECT_FALSE(clip.Loop());
  ASSERT_EQ(clip.Events().size(), 2u);
  EXPECT_EQ(clip.Events()[0].function, "A");  // sorted by time

  const auto& t = clip.Tracks();
  EXPECT_EQ(t[0].components, 2);
  EXPECT_FLOAT_EQ(AnimationClip::Sample(t[0], 0)[0], 0);  // before the first key: its value
  // Time 1 lies halfway between the keys at 0.5 and 1.5, so x is 0 + 0.5 × 10 = 5 and y is 0 + 0.5
  // × -20 = -10. Past the last key, at 9, the final value stays.
  EXPECT_FLOAT_EQ(AnimationClip::Sample(t[0], 1)[0], 5);
  EXPECT_FLOAT_EQ(AnimationClip::Sample(t[0], 1)[1], -10);
  EXPECT_FLOAT_EQ(AnimationClip::Sample(t[0], 9)[1], -20);
  // A constant track keeps a key's value until the next key's time is reached: still 0 at 0.99,
  // then 90 exactly at 1, with nothing in between.
  EXPECT_FLOAT_EQ(AnimationClip::Sample(t[1], 0.99f)[0], 0);
  EXPECT_FLOAT_EQ(AnimationClip::Sample(t[1], 1)[0], 90);
  EXPECT_EQ(t[2].components, 3);  // one number scales all axes
  EXPECT_FLOAT_EQ(AnimationClip::Sample(t[2], 0)[2], 2);
  // The two keys spell their colours differently, as hex and as an array. The hex alpha 80 is
  // 128/255, and the three-number array counts as alpha 1, so halfway gives (0.502 + 1) / 2, about
  // 0.751.
  auto c = AnimationClip::Sample(t[3], 0.5f);
  EXPECT_FLOAT_EQ(c[0], 0.5f);
  EXPECT_FLOAT_EQ(c[2], 0.5f);
  EXPECT_NEAR(c[3], (128 / 255.0f + 1) / 2, 1e-6f);
}

// Each document breaks one rule. Index paths in the fragments count from zero, so
// tracks[0].keys[1] is the second key of the first track.
TEST(AnimationClipTest, BadClipsAreRejectedWithThePlace) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"tracks": [{"property": "wobble", "keys": [[0, 1]]}]})", "tracks[0].property: expected one of"},
      {R"({"tracks": [{"property": "alpha", "keys": []}]})", "tracks[0].keys: expected a non-empty array"},
      {R"({"tracks": [{"property": "alpha", "keys": [[1, 1], [0.5, 0]]}]})", "tracks[0].keys[1]: time 0.5 comes before"},
      {R"({"tracks": [{"property": "alpha", "keys": [[0, "x"]]}]})", "tracks[0].keys[0]: expected a number"},
      {R"({"tracks": [{"property": "position", "keys": [[0, [1, 2]], [1, [1, 2, 3]]]}]})",
       "tracks[0].keys[1]: every key of a track has the same number of values"},
      {R"({"tracks": [{"property": "color", "keys": [[0, "red"]]}]})", "\"red\" is not a colour"},
      {R"({"tracks": [{"property": "active", "keys": [[0, 1]]}]})", "expected true or false"},
      {R"({"length": 1, "tracks": [{"property": "alpha", "keys": [[2, 1]]}]})", "beyond the clip's length of 1 s"},
      {R"({"events": [{"time": 0}]})", "events[0]: expected {\"time\": t, \"function\": \"Name\"}"},
      {R"({"tracks": [], "speed": 2})", "unknown key \"speed\""},
      {R"({"length": -1})", "length: expected a number of seconds"},
      {R"([1, 2])", "expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    AnimationClip clip;
    std::string error;
    EXPECT_FALSE(AnimationClip::FromJson(Parse(c.json), "Bad", clip, error));
    // Only a fragment is searched for, so the rest of the message can be reworded without touching
    // the table.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(AnimatorControllerTest, BadControllersAreRejectedWithThePlace) {
  // Cases that name Demo/Pulse need that clip to exist here, so that the rule under test is what
  // fails and not the clip lookup.
  AnimationLibrary library(std::string(NF_SOURCE_DIR) + "/assets/anim");
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"states": [{"name": "A", "clip": "Nope/Missing"}]})",
       "states[0].clip: assets/anim/Nope/Missing.json: no such clip"},
      {R"({"states": [{"name": "A", "clip": "../secret"}]})", "is not a clip name"},
      {R"({"states": [{"name": "A", "clip": "Demo/Pulse", "next": "B"}]})", "states[0].next: no state named \"B\""},
      {R"({"states": [{"name": "A", "clip": "Demo/Pulse"}, {"name": "A", "clip": "Demo/Pulse"}]})",
       "states[1]: a second state named \"A\""},
      {R"({"default": "Z", "states": [{"name": "A", "clip": "Demo/Pulse"}]})", "default: expected the name"},
      {R"({"layers": [{"states": [{"name": "A"}]}]})", "layers[0].states[0]: a state has either \"clip\" or \"blend\""},
      {R"({"states": [{"name": "A", "blend": {"parameter": "Blend", "motions": [{"clip": "Demo/Pulse", "threshold": 0}]}}]})",
       "expected at least two"},
      {R"({"states": [{"name": "A", "clip": "Demo/Pulse", "speed": -1}]})", "states[0].speed"},
      {R"({"parameters": {"Blend": "x"}, "states": []})", "parameters.Blend: expected a number"},
      {R"({})", "expected \"layers\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    nlohmann::json doc;
    ASSERT_TRUE(JsonFile::Parse(c.json, doc, error));
    // The pointer difference gives the case's index, so the names run from Bad0 to Bad9. It works
    // only because c is a reference into the array; with a copy the subtraction would be
    // meaningless.
    EXPECT_EQ(library.AddController(std::string("Bad") + std::to_string(&c - cases), doc, error), nullptr);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(AnimationLibraryTest, TheRepositoryAnimationsAllLoad) {
  std::vector<std::string> errors;
  EXPECT_TRUE(ValidateAllAnimations(std::string(NF_SOURCE_DIR) + "/assets", errors));
  // Each problem becomes a failure of its own, so one run lists every broken file and not just the
  // first.
  for (const std::string& e : errors) ADD_FAILURE() << e;

  AnimationLibrary library(std::string(NF_SOURCE_DIR) + "/assets/anim");
  std::string error;
  const AnimatorController* c = library.Controller("Demo/Demo", error);
  ASSERT_NE(c, nullptr) << error;
  // defaultState is an index into the layer's states, not a name.
  EXPECT_EQ(c->Layers()[0].states[c->Layers()[0].defaultState].name, "PopIn");
  // A failed lookup returns null and fills error; the path in the message starts at assets/, not
  // at the absolute folder the library was given.
  EXPECT_EQ(library.Controller("Demo/Missing", error), nullptr);
  EXPECT_EQ(error, "assets/anim/Demo/Missing.controller.json: no such controller");
}
