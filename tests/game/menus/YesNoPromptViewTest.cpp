// The yes/no prompt on a real canvas: its answer, and a window that grows with a long question and
// never shrinks for a shorter one.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"
#include "game/menus/OkPromptView.h"
#include "game/menus/StarInfoPromptView.h"
#include "game/menus/UIButton.h"
#include "game/menus/YesNoPromptView.h"

namespace {

using engine::Vec2;

// Lays out the yes/no prompt on a test canvas, asks it questions as app tasks and answers them by
// pressing its engine buttons. The first frame records the window height and the height of the
// authored text and hides the prompt; later questions are measured against those two. Ask runs one
// full round from showing to hiding, so tests can chain questions and compare the window's height
// between them. The last test gives the OK prompt and the star rules their own small layouts.
struct PromptTest : uitest::UiScene {
  void SetUp() override {
    uitest::UiScene::SetUp();
    holder = Rect("YesNoPrompt", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    engine::GameObject* root = Rect("Prompt", {0, 0}, {1, 1}, {0, 0}, {0, 0}, holder);
    windowObject = Box("Window", {0, 0}, {900, 560}, root);
    engine::GameObject* label = Rect("Text", {0.5f, 1}, {0.5f, 1}, {0, -185}, {800, 250}, windowObject);
    text = label->AddComponent<engine::Text>();
    text->fontSize = 40;
    // Has to be set before the first frame, since the height of this one line becomes the baseline
    // that later questions are compared with.
    text->text = "One line";
    yes = Box("Yes", {-210, -180}, {360, 130}, windowObject)->AddComponent<engine::Button>();
    no = Box("No", {210, -180}, {360, 130}, windowObject)->AddComponent<engine::Button>();
    view = holder->AddComponent<game::YesNoPromptView>();
    view->parentGo = root;
    view->window = static_cast<engine::RectTransform*>(windowObject->GetTransform());
    view->promptText = text;
    // The UIButton goes on the object that already carries the engine::Button, because it raises
    // its clicks from the Button beside it.
    view->yesBtn = yes->gameObject().AddComponent<game::UIButton>();
    view->noBtn = no->gameObject().AddComponent<game::UIButton>();
    rt.Step();  // Start: measures and hides
  }
  float WindowHeight() {
    return static_cast<engine::RectTransform*>(windowObject->GetTransform())->SizeDelta().y;
  }
  bool Shown() { return view->parentGo.Get()->ActiveSelf(); }

  // Asks `question`, lets the layout frame pass, answers with `button` and returns the answer.
  std::optional<bool> Ask(const std::string& question, engine::Button* button,
                          float* heightWhileAsked = nullptr) {
    auto task = view->ResolveAsync(question);
    rt.GetScheduler().RunAppTask(Await(std::move(task), &answer));
    // Clears the answer of an earlier round, so the check further down proves that this question
    // is still open.
    answer.reset();
    EXPECT_TRUE(Shown());
    // The window's height is settled by layout after the question is set, so it is read after
    // these frames and before the prompt closes.
    rt.Step();
    rt.Step();
    if (heightWhileAsked) *heightWhileAsked = WindowHeight();
    EXPECT_FALSE(answer.has_value()) << "waits for a button";
    button->Press();
    rt.Step();
    rt.Step();
    EXPECT_FALSE(Shown());
    return answer;
  }
  // Takes the task by value, so the coroutine's frame owns it while it waits. The result goes
  // through out, which must outlive the wait; Ask passes the fixture's own member.
  static engine::Task Await(engine::ValueTask<bool> task, std::optional<bool>* out) { *out = co_await task; }

  engine::GameObject* holder = nullptr;
  engine::GameObject* windowObject = nullptr;
  engine::Text* text = nullptr;
  engine::Button* yes = nullptr;
  engine::Button* no = nullptr;
  game::YesNoPromptView* view = nullptr;
  std::optional<bool> answer;
};

TEST_F(PromptTest, TheYesNoPromptStartsHiddenAndAnswersWhichButtonWasPressed) {
  EXPECT_FALSE(Shown());
  EXPECT_FLOAT_EQ(view->DefaultWindowHeight(), 560);
  // Without a usable font the text would have no real height, and the comparisons of window
  // heights would mean nothing.
  ASSERT_GT(view->DefaultPreferredHeight(), 30) << "needs the DejaVu fonts of fonts-dejavu-core";
  EXPECT_EQ(Ask("Really?", yes), std::optional<bool>(true));
  EXPECT_EQ(Ask("Really?", no), std::optional<bool>(false));
}

TEST_F(PromptTest, ALongQuestionGrowsTheWindowAndAShorterOneNeverShrinksIt) {
  // 60 words against the 30 of medium below, so the second question is clearly shorter than the
  // first but still far longer than "Short".
  std::string longest;
  for (int i = 0; i < 30; ++i) longest += "word ";
  for (int i = 0; i < 30; ++i) longest += "more ";
  float height = 0;
  ASSERT_TRUE(Ask("Short", yes, &height).has_value());
  EXPECT_FLOAT_EQ(height, 560) << "a question within the authored text keeps the window";

  // The text is set by hand just to measure it. The window should grow by what the question needs
  // beyond the authored line: with an excess of 100 it would be 660 high.
  text->text = longest;
  const float excess = text->PreferredHeight() - view->DefaultPreferredHeight();
  // Makes sure the question really overflows; with no excess the checks below would pass on a
  // window that never grew.
  ASSERT_GT(excess, 50);
  ASSERT_TRUE(Ask(longest, yes, &height).has_value());
  EXPECT_FLOAT_EQ(height, 560 + excess);

  std::string medium;
  for (int i = 0; i < 30; ++i) medium += "word ";
  ASSERT_TRUE(Ask(medium, yes, &height).has_value());
  EXPECT_FLOAT_EQ(height, 560 + excess) << "a shorter question keeps the larger window";
  ASSERT_TRUE(Ask("Short", no, &height).has_value());
  EXPECT_FLOAT_EQ(height, 560 + excess);
}

// Turns the end of a task without a result into a flag. The task is a parameter, so it lives in
// this coroutine's frame until it has finished.
engine::Task AwaitOk(engine::Task task, bool* done) {
  co_await task;
  *done = true;
}

TEST_F(PromptTest, TheOkPromptWaitsForOkAndTheStarRulesCloseByOkOrBackground) {
  engine::GameObject* okHolder = Rect("OkPrompt", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  engine::GameObject* okWindow = Box("Window", {0, 0}, {900, 560}, okHolder);
  auto* ok = okHolder->AddComponent<game::OkPromptView>();
  // The window is a child of the object with the view, so hiding it leaves the view's own object
  // active.
  ok->window = okWindow;
  ok->promptText = Box("Text", {0, 0}, {800, 200}, okWindow)->AddComponent<engine::Text>();
  auto* okButton = Box("Ok", {0, -180}, {400, 130}, okWindow)->AddComponent<engine::Button>();
  ok->okBtn = okButton->gameObject().AddComponent<game::UIButton>();

  engine::GameObject* starHolder = Rect("StarInfo", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  engine::GameObject* starWindow = Rect("Window", {0, 0}, {1, 1}, {0, 0}, {0, 0}, starHolder);
  auto* star = starHolder->AddComponent<game::StarInfoPromptView>();
  star->window = starWindow;
  auto* background =
      Rect("Background", {0, 0}, {1, 1}, {0, 0}, {0, 0}, starWindow)->AddComponent<engine::Button>();
  auto* starOk = Box("Ok", {0, -300}, {400, 130}, starWindow)->AddComponent<engine::Button>();
  star->okBtn = starOk->gameObject().AddComponent<game::UIButton>();
  star->backgroundBtn = background->gameObject().AddComponent<game::UIButton>();
  // The first frame hides both windows, which were built active.
  rt.Step();
  EXPECT_FALSE(okWindow->ActiveSelf());
  EXPECT_FALSE(star->IsShown());

  bool done = false;
  rt.GetScheduler().RunAppTask(AwaitOk(ok->Resolve("Saved."), &done));
  rt.Step();
  EXPECT_TRUE(okWindow->ActiveSelf());
  EXPECT_EQ(ok->promptText.Get()->text, "Saved.");
  // A further frame without a press shows that the prompt does not close by itself.
  rt.Step();
  EXPECT_FALSE(done);
  okButton->Press();
  // The press resumes the waiting task, and the frames give it time to finish before done is read.
  rt.Step();
  rt.Step();
  EXPECT_TRUE(done);
  EXPECT_FALSE(okWindow->ActiveSelf());

  // Each closer gets its own round, as the first press has already hidden the window. Showing and
  // hiding both take effect within the call, so no frame is stepped here.
  for (engine::Button* closer : {starOk, background}) {
    star->Activate();
    EXPECT_TRUE(star->IsShown());
    closer->Press();
    EXPECT_FALSE(star->IsShown());
  }
}

}  // namespace
