// Pick-up points: contact time adds up over separate contacts through the physics, one passenger is
// seated per completed pick-up (over capacity when the ship is full), the point goes 0.5 s later,
// and its display shows the whole seconds still needed and the share already spent.
#include <ostream>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/passengers/PickupableCargo.h"
#include "game/passengers/PickupableCargoView.h"
#include "passengers_TestKit.h"

namespace passengers_test {
namespace {

using game::PickupableCargo;
using game::PickupableCargoView;

// A quarter second is exact in binary, so sums of frames carry no rounding error and the tests can
// name the very frame on which a countdown ends.
constexpr float kFrame = 0.25f;
// Seven units below the point at (0, 3), far more than the sizes 0.5 and 0.3 given to the two
// bodies, so no contact is possible here.
constexpr Vec2 kAway{0, -4};

class PickupTest : public PassengerFixture {
 protected:
  // Order matters: the passenger count is set before MakeController, which boards from it, and the
  // controller is bound before the point is injected. The point is switched on only once its view
  // is fully wired. With the defaults, one of three seats is taken, so a completed pick-up finds a
  // free one.
  void MakePoint(float pickupTime, const std::vector<int>& seats = {3}, int boarded = 1) {
    settings.defaultCargoCount = boarded;
    MakeController(seats);
    container.BindInstance(controller);

    GameObject* pointObject = Make("Pick-up", {0, 3});
    AddBody(pointObject, combat_test::Body::None, /*trigger=*/true, 0.5f);
    point = pointObject->AddComponent<PickupableCargo>();
    point->pickupTime = pickupTime;
    GameObject* display = Make("Display", {0, 3}, 0, pointObject);
    GameObject* label = Make("Label", {0, 3}, 0, display);
    text = label->AddComponent<Text>();
    label->SetActive(true);
    GameObject* ringObject = Make("Ring", {0, 3}, 0, display);
    ring = ringObject->AddComponent<Image>();
    ringObject->SetActive(true);
    view = pointObject->AddComponent<PickupableCargoView>();
    view->canvasGo = display;
    view->pickupableCargo = point;
    view->timeLeftText = text;
    view->filledImage = ring;
    container.Inject(*point);
    pointObject->SetActive(true);

    GameObject* toucher = Make("Toucher", kAway);
    AddBody(toucher, combat_test::Body::Kinematic, false, 0.3f);
    toucher->SetActive(true);
    shipBody = toucher;
    // One frame without contact, so every test starts from a settled scene with the countdown
    // untouched.
    Step(1, kFrame);
  }

  // The body is moved before stepping, so all the frames count as contact: Touch(4) spends 4 x
  // 0.25 = 1 s.
  void Touch(int frames) {
    shipBody->transform().SetPosition(Vec2{0, 3});
    Step(frames, kFrame);
  }
  void Leave(int frames) {
    shipBody->transform().SetPosition(kAway);
    Step(frames, kFrame);
  }

  PickupableCargo* point = nullptr;
  PickupableCargoView* view = nullptr;
  Text* text = nullptr;
  Image* ring = nullptr;
  GameObject* shipBody = nullptr;
};

TEST_F(PickupTest, ContactTimeAddsUpOverSeparateContacts) {
  MakePoint(3.0f);
  Touch(4);  // 1 s
  EXPECT_TRUE(point->IsPickingUp());
  EXPECT_FLOAT_EQ(point->PickupTime(), 2.0f);
  Leave(8);
  EXPECT_FALSE(point->IsPickingUp());
  EXPECT_FLOAT_EQ(point->PickupTime(), 2.0f) << "leaving does not reset the countdown";
  EXPECT_EQ(controller->CargosLive(), 1);
  // 2 s were left, so seven frames leave 0.25 s and the eighth must finish the pick-up.
  Touch(7);  // 1.75 s more
  EXPECT_FALSE(point->IsPickedUp());
  Touch(1);
  EXPECT_TRUE(point->IsPickedUp());
  EXPECT_FALSE(point->IsPickingUp());
  EXPECT_EQ(controller->CargosLive(), 2) << "one passenger per completed pick-up";
  // Another second of contact must not seat a second passenger. Only the controller is read from
  // here on, because the point is deleted during these frames.
  Touch(4);
  EXPECT_EQ(controller->CargosLive(), 2);
}

TEST_F(PickupTest, ThePointIsDeletedHalfASecondAfterThePickUp) {
  MakePoint(0.5f);
  // The Ref turns false once the component is deleted; the raw pointer would dangle and must not
  // be used after the last step.
  Ref<PickupableCargo> alive = point;
  Touch(2);
  ASSERT_TRUE(point->IsPickedUp());
  Step(1, kFrame);
  EXPECT_TRUE(alive) << "still animating";
  EXPECT_FALSE(view->canvasGo->ActiveSelf()) << "the display goes with the pick-up, contact or not";
  // Three frames make 0.75 s since the pick-up, one frame beyond the 0.5 s limit.
  Step(2, kFrame);
  EXPECT_FALSE(alive);
}

TEST_F(PickupTest, WithEveryRowFullThePickUpStillCompletesOverCapacity) {
  MakePoint(0.25f, {1}, 1);
  int over = 0;
  auto link = controller->OnOverCapacityCargoAdded.Subscribe([&] { over++; });
  Touch(1);
  EXPECT_TRUE(point->IsPickedUp());
  EXPECT_EQ(over, 1);
  EXPECT_EQ(controller->CargosOverCapacity(), 1);
}

TEST_F(PickupTest, APointWithNoTimeLeftCompletesOnTheFirstContact) {
  MakePoint(0.0f);
  Touch(1);
  EXPECT_TRUE(point->IsPickedUp());
  EXPECT_EQ(controller->CargosLive(), 2);
  EXPECT_FALSE(view->canvasGo->ActiveSelf());
}

struct DisplayCase {
  const char* name;
  float pickupTime;
  int framesOfContact;  // of 0.2 s
  // Whole seconds left, rounded up: 3 - 6 x 0.2 = 1.8 shows "2".
  const char* label;
  // Contact time divided by pickupTime: 1.2 / 3 = 0.4.
  float fill;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class PickupDisplayTest : public PickupTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(PickupDisplayTest, ShowsTheCeilingOfTheTimeLeftAndTheShareSpent) {
  const DisplayCase& c = GetParam();
  MakePoint(c.pickupTime);
  EXPECT_FALSE(view->canvasGo->ActiveSelf()) << "hidden without contact";
  // Touch is not used because it steps by kFrame, and the table counts frames of 0.2 s.
  shipBody->transform().SetPosition(Vec2{0, 3});
  Step(c.framesOfContact, 0.2f);
  EXPECT_TRUE(view->canvasGo->ActiveSelf());
  EXPECT_EQ(text->text, c.label);
  EXPECT_NEAR(ring->FillAmount(), c.fill, 1e-4f);
  Leave(1);
  EXPECT_FALSE(view->canvasGo->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, PickupDisplayTest,
                         ::testing::Values(DisplayCase{"ThreeSecondsAfterOnePointTwo", 3.0f, 6, "2", 0.4f},
                                           DisplayCase{"FirstFrame", 3.0f, 1, "3", 0.2f / 3.0f},
                                           // 3 - 10 x 0.2 is a hair above 1 in floats: the label still says 1.
                                           DisplayCase{"ExactlyOneSecondLeft", 3.0f, 10, "1", 2.0f / 3.0f},
                                           DisplayCase{"LastFraction", 2.0f, 9, "1", 0.9f}),
                         [](const ::testing::TestParamInfo<DisplayCase>& info) {
                           return std::string(info.param.name);
                         });

// The pair 1.00001 and 1.0002 brackets the tolerance: the first excess is treated as float noise
// and shows 1, the second is real time left and shows 2. Zero is shown only when nothing remains,
// as 0.01 still gives 1.
TEST(PickupableCargoViewTest, SecondsShownIsTheCeilingAfterRounding) {
  const struct {
    float remaining;
    int shown;
  } cases[] = {{2.0f, 2}, {1.8f, 2}, {1.00001f, 1}, {1.0002f, 2}, {0.01f, 1}, {0.0f, 0}};
  for (const auto& c : cases) EXPECT_EQ(PickupableCargoView::SecondsShown(c.remaining), c.shown) << c.remaining;
}

}  // namespace
}  // namespace passengers_test
