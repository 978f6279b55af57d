/*
 * Drives an EventSystem with synthetic input and checks who receives it: the interface, the game
 * world behind it, or nobody. Input is queued on the fixture's input object and takes effect when
 * rt.Step() runs a frame, so expectations come after a Tap or a Step. One fixture puts a button in
 * front of a picker that accepts any world point, and its click counter, pick list and callback
 * log together show which side got the press. The control tests build a slider or an input field
 * instead and follow both its value and the notifications it raises. Each test creates its own
 * EventSystem before sending input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

struct ControlTest : uitest::UiScene {};

namespace {

// Records the pointer callbacks its object receives.
class PointerLog : public Component {
public:
  // Must be set before the first pointer event, because the callbacks dereference it unchecked.
  // Several objects may share one list, and the tag then tells their entries apart.
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void OnPointerDown(PointerEventData&) override { log->push_back(tag + ".down"); }
  void OnPointerUp(PointerEventData&) override { log->push_back(tag + ".up"); }
  void OnPointerClick(PointerEventData&) override { log->push_back(tag + ".click"); }
};

struct EventSystemTest : uitest::UiScene {
  std::vector<std::string> log;
  // World points the picker was asked about, in call order. An empty list proves that the world
  // was never consulted, which an empty log alone would not.
  std::vector<Vec2> picks;
  GameObject* world = nullptr;
  GameObject* buttonObject = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  Subscription clickSub;

  void SetUp() override {
    UiScene::SetUp();
    world = scene->CreateObject("Ship");
    auto* w = world->AddComponent<PointerLog>();
    w->log = &log;
    w->tag = "world";
    buttonObject = Box("Play", {0, 0}, {400, 200});
    buttonObject->AddComponent<Image>();
    button = buttonObject->AddComponent<Button>();
    // The subscription is stored in the fixture, not in a local, so that it outlives SetUp and is
    // still held while the test body runs.
    clickSub = button->OnClick.Subscribe([this] { clicks++; });
  }

  void Install(EventSystem& es) {
    es.SetScreenToWorld([](Vec2 s) { return Vec2{s.x / 100, -s.y / 100}; });
    es.SetWorldPicker([this](Vec2 p) {
      picks.push_back(p);
      return world;
    });
  }
};

}  // namespace

TEST_F(EventSystemTest, InterfaceTakesThePressBeforeTheWorld) {
  EventSystem es(rt, input);
  Install(es);
  // The button is 400 by 200 around the canvas centre, so this tap is inside it, while y = 400
  // further down is well past its top edge at 100.
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(picks.empty());
  EXPECT_TRUE(log.empty());

  Tap(ScreenOf({0, 400}));  // above the button: the world gets it
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(picks.size(), 2u);  // asked at the press and again at the release
  EXPECT_FLOAT_EQ(picks[0].x, 5.4f);
  EXPECT_FLOAT_EQ(picks[0].y, -5.6f);
  EXPECT_EQ(log, (std::vector<std::string>{"world.down", "world.up", "world.click"}));
}

TEST_F(EventSystemTest, PressesOnALabelReachTheButtonAboveIt) {
  EventSystem es(rt, input);
  Install(es);
  // Anchors from 0 to 1 with no size delta stretch the label over the whole button, so the tap
  // hits the label first and has to find its way up to the parent.
  GameObject* label = Rect("Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}, buttonObject);
  label->AddComponent<Text>()->text = "Play";
  auto* own = label->AddComponent<PointerLog>();
  own->log = &log;
  own->tag = "label";
  Tap(ScreenOf({10, 10}));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.empty());  // the label is not a handler: the button's object takes the events
}

TEST_F(EventSystemTest, ABlockingLayerStopsEverythingBelow) {
  EventSystem es(rt, input);
  Install(es);
  // Stretched over the whole canvas and created after the button, so it lies in front of both tap
  // positions.
  GameObject* blocker = Rect("InputBlocking", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* image = blocker->AddComponent<Image>();
  image->color = Color::Clear();  // invisible, still catches pointers
  Tap(ScreenOf({0, 0}));
  Tap(ScreenOf({0, 400}));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(picks.empty());
  // The last tap was at a spot where only the blocker lies, so the invisible image alone makes
  // this true.
  EXPECT_TRUE(es.IsPointerOverGameObject());

  image->raycastTarget = false;
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(clicks, 1);

  // Raycasts are switched back on first, so that only the group's flag can explain the next tap
  // getting through.
  image->raycastTarget = true;
  blocker->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(clicks, 2);

  blocker->SetActive(false);
  Tap(ScreenOf({0, 400}));
  // These are the first two picks of the test, from one press and one release. The earlier taps
  // ended at the blocker or at the button.
  EXPECT_EQ(picks.size(), 2u);
  EXPECT_FALSE(es.IsPointerOverGameObject());
}

TEST_F(EventSystemTest, HigherSortingOrderIsHitFirst) {
  EventSystem es(rt, input);
  Install(es);
  GameObject* top = NewRectObject("Popup");
  // The popup is a canvas of its own. Its cover is 600 by 600 and hides the button completely, so
  // the sorting order alone decides which of them is hit.
  top->AddComponent<Canvas>()->sortingOrder = 5;
  GameObject* cover = Box("Cover", {0, 0}, {600, 600}, top);
  cover->AddComponent<Image>();
  auto* coverLog = cover->AddComponent<PointerLog>();
  coverLog->log = &log;
  coverLog->tag = "cover";
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"cover.down", "cover.up", "cover.click"}));

  // The order is changed while the event system is already running, and the next tap must follow
  // the new value.
  top->GetComponent<Canvas>()->sortingOrder = -5;
  log.clear();
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, ReleasingElsewhereOrANonInteractableButtonGivesNoClick) {
  EventSystem es(rt, input);
  Install(es);
  // Down, move and up each get their own frame here, so that the pressed state and its tint can be
  // observed before the release.
  input.PointerDown(0, ScreenOf({0, 0}));
  rt.Step();
  EXPECT_EQ(button->State(), SelectableState::Pressed);
  EXPECT_NE(button->targetGraphic->tint, Color::White());
  // y = 500 is outside the button, whose top edge is at 100. The release there resets the state
  // but must not count as a click.
  input.PointerMove(0, ScreenOf({0, 500}));
  rt.Step();
  input.PointerUp(0, ScreenOf({0, 500}));
  rt.Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->State(), SelectableState::Normal);
  EXPECT_TRUE(picks.empty());  // the press was the interface's: the world never hears of it

  button->interactable = false;
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->Press());
  // The button's own flag is restored so that the group above it is the only cause of the disabled
  // state that follows.
  button->interactable = true;
  buttonObject->AddComponent<CanvasGroup>()->interactable = false;
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->State(), SelectableState::Disabled);
}

TEST_F(EventSystemTest, ATapWithinOneFrameStillClicks) {
  EventSystem es(rt, input);
  Install(es);
  // Both events are queued before the single step, so the system must handle them in order and not
  // merely look at the pointer's final state, which is up.
  input.PointerDown(0, ScreenOf({0, 0}));
  input.PointerUp(0, ScreenOf({0, 0}));
  rt.Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlTest, SliderClampsRoundsAndFollowsThePointer) {
  EventSystem es(rt, input);
  GameObject* o = Box("Volume", {0, 0}, {1000, 40});
  o->AddComponent<Image>();
  GameObject* fill = Rect("Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0}, o);
  auto* slider = o->AddComponent<Slider>();
  slider->fillRect = static_cast<RectTransform*>(fill->GetTransform());
  slider->minValue = 0;
  slider->maxValue = 10;
  std::vector<float> changes;
  Subscription sub = slider->OnValueChanged.Subscribe([&](float v) { changes.push_back(v); });

  // Values are clamped to 0..10 before they are compared and announced: 12 raises 10 and -3 raises
  // 0. With whole numbers 3.6 raises 4, while the silent setter stores 2 and adds nothing to the
  // list.
  slider->SetValue(12);
  EXPECT_FLOAT_EQ(slider->Value(), 10);
  slider->SetValue(-3);
  EXPECT_FLOAT_EQ(slider->Value(), 0);
  slider->SetValue(0);  // unchanged: not raised again
  slider->wholeNumbers = true;
  slider->SetValue(3.6f);
  EXPECT_FLOAT_EQ(slider->Value(), 4);
  slider->SetValueWithoutNotify(2.2f);
  EXPECT_FLOAT_EQ(slider->Value(), 2);
  EXPECT_EQ(changes, (std::vector<float>{10, 0, 4}));
  // The fill shows the value as its right anchor: 2 out of 0..10 gives 0.2 of the track.
  EXPECT_FLOAT_EQ(static_cast<RectTransform*>(fill->GetTransform())->AnchorMax().x, 0.2f);

  // Pressing at three quarters of the track, then dragging to the left end.
  changes.clear();
  // The track runs from -500 to 500, so x = 250 is (250 + 500) / 1000 = 0.75 of it, or 7.5. The
  // later drag to -700 leaves the track and is clamped to 0, and the release at the same place
  // raises nothing more.
  input.PointerDown(0, ScreenOf({250, 0}));
  rt.Step();
  EXPECT_FLOAT_EQ(slider->Value(), 8);  // 7.5 rounded
  input.PointerMove(0, ScreenOf({-700, 0}));
  rt.Step();
  input.PointerUp(0, ScreenOf({-700, 0}));
  rt.Step();
  EXPECT_FLOAT_EQ(slider->Value(), 0);
  EXPECT_EQ(changes, (std::vector<float>{8, 0}));
}

TEST_F(ControlTest, InputFieldTypesUpToItsLimitAndShowsTextLiterally) {
  EventSystem es(rt, input);
  GameObject* o = Box("Name", {0, 0}, {600, 100});
  o->AddComponent<Image>();
  GameObject* label = Rect("Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}, o);
  auto* text = label->AddComponent<Text>();
  auto* field = o->AddComponent<InputField>();
  field->textComponent = text;
  field->characterLimit = 8;
  std::vector<std::string> values, ended;
  Subscription a = field->OnValueChanged.Subscribe([&](const std::string& v) { values.push_back(v); });
  Subscription b = field->OnEndEdit.Subscribe([&](const std::string& v) { ended.push_back(v); });

  Tap(ScreenOf({0, 0}));
  ASSERT_TRUE(field->IsFocused());
  input.TextInput("Zoë<b>\x01");
  rt.Step();
  EXPECT_EQ(field->GetText(), "Zoë<b>");  // the control character is dropped
  // Six characters are already there, so only the first two of these five fit. The rest is dropped
  // and the input is not refused as a whole.
  input.TextInput("12345");
  rt.Step();
  EXPECT_EQ(field->GetText(), "Zoë<b>12");  // eight characters (ë is two bytes)
  EXPECT_EQ(InputField::CountCharacters(field->GetText()), 8u);
  // Only the label's copy is escaped; GetText keeps the raw "<". Escaping the opening bracket is
  // enough, so ">" stays as it is.
  EXPECT_EQ(text->text, "Zoë&lt;b>12");  // shown as typed, never as markup
  input.KeyDown(Key::Backspace);
  rt.Step();
  input.KeyUp(Key::Backspace);
  input.KeyDown(Key::Return);
  rt.Step();
  input.KeyUp(Key::Return);
  EXPECT_FALSE(field->IsFocused());
  // One entry per accepted change: two typed batches and the Backspace. Return ends the edit
  // without changing the value, so it appears only in the other list.
  EXPECT_EQ(values, (std::vector<std::string>{"Zoë<b>", "Zoë<b>12", "Zoë<b>1"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"Zoë<b>1"}));

  // A press elsewhere ends the edit too; typing after it changes nothing.
  Tap(ScreenOf({0, 0}));
  EXPECT_TRUE(field->IsFocused());
  Tap(ScreenOf({0, 600}));
  EXPECT_FALSE(field->IsFocused());
  input.TextInput("x");
  rt.Step();
  EXPECT_EQ(field->GetText(), "Zoë<b>1");
  EXPECT_EQ(ended.size(), 2u);

  // The limit also holds for text set from code on an unfocused field: "much too" is exactly eight
  // characters, counting the space.
  field->SetText("much too long a name");
  EXPECT_EQ(field->GetText(), "much too");
}
