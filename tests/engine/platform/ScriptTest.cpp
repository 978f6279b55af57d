/*
 * Checks that scripts of timed input are parsed into steps, that bad scripts are refused with a
 * message, and which URLs may be opened. Script::Parse turns a JSON array into one step per
 * object, and a step reuses a few shared fields for different verbs. On failure it returns nothing
 * and fills the error string, which names the zero-based step where one can be blamed. The URL
 * test is separate and uses static state of Application.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Script.h"

using namespace engine;

// The steps are checked by position, so a new verb belongs at the end of the list or the indices
// below must move. Fields are shared: `count` holds the 10 of "frames" as well as the 3 of "quit",
// and `text` holds both a scene name and a wave name.
TEST(ScriptTest, ParsesEveryVerb) {
  std::string err;
  auto s = Script::Parse(R"([
    {"wait": 1.5}, {"frames": 10}, {"key_down": "Left"}, {"key_up": "Left"},
    {"pointer_down": [10, 20]}, {"pointer_move": [1.5, -2], "world": true}, {"pointer_up": [3, 4]},
    {"click": "Canvas/Panel/PlayButton"}, {"wait_scene": "Map", "timeout": 5},
    {"wait_log": "Won level", "timeout": 30}, {"screenshot": "shot.png"}, {"log": "hello"}, {"quit": 3},
    {"wait_wave": "Laserer", "timeout": 20}
  ])", err);
  ASSERT_TRUE(s) << err;
  ASSERT_EQ(s->steps.size(), 14u);
  EXPECT_DOUBLE_EQ(s->steps[0].seconds, 1.5);
  EXPECT_EQ(s->steps[1].count, 10);
  EXPECT_EQ(s->steps[2].key, Key::Left);
  EXPECT_TRUE(s->steps[5].world);
  EXPECT_EQ(s->steps[5].point, (Vec2{1.5f, -2}));
  EXPECT_EQ(s->steps[8].text, "Map");
  EXPECT_DOUBLE_EQ(s->steps[8].timeout, 5);
  // Step 11 is the "log" step, which gives no timeout, so the field still holds its default.
  EXPECT_DOUBLE_EQ(s->steps[11].timeout, 10) << "default timeout";
  EXPECT_EQ(s->steps[12].count, 3);
  EXPECT_EQ(s->steps[13].verb, ScriptStep::Verb::WaitWave);
  EXPECT_EQ(s->steps[13].text, "Laserer");
  EXPECT_DOUBLE_EQ(s->steps[13].timeout, 20);
}

// Each row's text is a fragment that the message must contain, so wording around it may change.
// Both no verb and two verbs in a step are errors, and a timeout is refused on a verb that doesn't
// wait. 1e999 is too large for a double, so the JSON parser itself rejects it, just as it does the
// unclosed array.
TEST(ScriptTest, RejectsMalformedStepsNamingTheIndex) {
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {R"({"wait": 1})", "JSON array"},
      {R"([{"jump": 1}])", "step 0: unknown verb \"jump\""},
      {R"([{"wait": 1}, {}])", "step 1: names no verb"},
      {R"([{"wait": 1, "frames": 2}])", "step 0: has two verbs"},
      {R"([{"wait": -1}])", "step 0: \"wait\" expects"},
      {R"([{"frames": 1.5}])", "\"frames\" expects an integer"},
      {R"([{"key_down": "Q"}])", "\"key_down\" expects a key name"},
      {R"([{"pointer_down": [1]}])", "\"pointer_down\" expects [x, y]"},
      {R"([{"click": ""}])", "\"click\" expects a non-empty text"},
      {R"([{"wait_wave": 3}])", "\"wait_wave\" expects a non-empty text"},
      {R"([{"wait_scene": "Map", "timeout": 0}])", "\"timeout\" expects a positive"},
      {R"([{"log": "x", "timeout": 3}])", "\"timeout\" only goes with"},
      {R"([{"wait": 1}, "frames"])", "step 1: expected an object"},
      {R"([{"wait": 1})", "not valid JSON"},
      {R"([{"wait": 1e999}])", "not valid JSON"},
      // A script may come from anyone: its screenshots stay below the working folder.
      {R"([{"wait": 1}, {"screenshot": "../store.db"}])", "step 1: screenshot \"../store.db\" goes up with \"..\""},
      {R"([{"screenshot": "shots/../../x.png"}])", "step 0: screenshot \"shots/../../x.png\" goes up"},
      {R"([{"screenshot": "/tmp/x.png"}])", "step 0: screenshot \"/tmp/x.png\" is an absolute path"},
      {R"([{"screenshot": "shots//x.png"}])", "has an empty or \".\" part"},
      {R"([{"fullscreen": "yes"}])", "step 0: \"fullscreen\" expects true or false"},
  };
  for (auto& c : cases) {
    std::string err;
    EXPECT_FALSE(Script::Parse(c.text, err)) << c.text;
    EXPECT_NE(err.find(c.expect), std::string::npos) << c.text << " gave: " << err;
  }
}

TEST(ApplicationTest, OnlyWebAndMailLinksAreOpened) {
  Application::SetHeadless(true);
  EXPECT_TRUE(Application::OpenURL("https://example.org/privacy"));
  EXPECT_EQ(Application::LastOpenedUrl(), "https://example.org/privacy");
  EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(Application::OpenURL("javascript:alert(1)"));
  // The refused addresses must not replace the last one that was accepted.
  EXPECT_EQ(Application::LastOpenedUrl(), "https://example.org/privacy");
}
