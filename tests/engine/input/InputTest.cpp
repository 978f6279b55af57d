/*
 * Checks how key, stick and pointer events gathered between frames become per-frame state. Events
 * are fed in first, BeginFrame then publishes them together, and its argument is the frame time in
 * seconds that drives the smoothed axes.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;

TEST(InputTest, KeyboardAxesMoveTowardsTheirTargetAndSnapThroughZeroOnReversal) {
  Input in;
  in.KeyDown(Key::Right);
  in.BeginFrame(0.1f);
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Horizontal"), 1.0f);
  // The smoothed axis covers 0.3 in 0.1 s, or 3 per second, while the raw axis is at full value at
  // once.
  EXPECT_NEAR(in.GetAxis("Horizontal"), 0.3f, 1e-5f);
  // Six frames in all would give 1.8, so the axis must stop at its target of 1.
  for (int i = 0; i < 5; ++i) in.BeginFrame(0.1f);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1.0f);
  in.KeyUp(Key::Right);
  in.KeyDown(Key::A);  // WASD counts as arrows
  // Moving on from 1.0 would give 0.7; the axis drops to zero first and so reaches -0.3.
  in.BeginFrame(0.1f);
  EXPECT_NEAR(in.GetAxis("Horizontal"), -0.3f, 1e-5f) << "reversing starts again from zero";
  in.KeyDown(Key::W);
  in.BeginFrame(0.1f);
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(in.GetAxis("Unknown"), 0.0f);
}

TEST(InputTest, ControllerStickHasADeadZoneAndWinsWhenStronger) {
  Input in;
  // The 0.1 falls inside the dead zone and reads as 0, while -0.8 passes through unscaled and
  // without smoothing.
  in.SetStick({0.1f, -0.8f});
  in.BeginFrame(0.016f);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), -0.8f);
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Vertical"), -0.8f);
}

TEST(InputTest, KeyPressesBetweenFramesAreSeenOnce) {
  Input in;
  in.KeyDown(Key::Space);
  in.KeyUp(Key::Space);  // pressed and released before the frame
  in.BeginFrame(0.016f);
  EXPECT_TRUE(in.GetKeyDown(Key::Space));
  EXPECT_TRUE(in.GetKeyUp(Key::Space));
  // Press and release flags last a single frame.
  in.BeginFrame(0.016f);
  EXPECT_FALSE(in.GetKeyDown(Key::Space));
  EXPECT_FALSE(in.GetKey(Key::Space));
}

TEST(InputTest, TouchPhasesFollowTheFinger) {
  Input in;
  in.PointerDown(1, {10, 10});
  in.BeginFrame(0.016f);
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.PointerPressedThisFrame());
  in.BeginFrame(0.016f);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  in.PointerMove(1, {14, 7});
  in.BeginFrame(0.016f);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // The movement since the last frame: 14 - 10 = 4 and 7 - 10 = -3.
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{4, -3}));
  in.PointerUp(1, {14, 7});
  in.BeginFrame(0.016f);
  // A lifted finger is still listed for one frame, so its end can be seen, and is gone in the
  // next.
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.PointerReleasedThisFrame());
  in.BeginFrame(0.016f);
  EXPECT_EQ(in.TouchCount(), 0);
  EXPECT_FALSE(in.PointerHeld());
}

TEST(InputTest, ACancelledTouchEndsLikeALiftedOne) {
  Input in;
  in.PointerDown(2, {5, 5});
  in.BeginFrame(0.016f);
  in.PointerCancel(2);
  in.BeginFrame(0.016f);
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(in.PointerHeld());
  in.BeginFrame(0.016f);
  EXPECT_EQ(in.TouchCount(), 0);
}

TEST(InputTest, KeyNamesOfTheScriptFormat) {
  for (const char* name : {"Left", "Right", "Up", "Down", "Space", "Escape", "Return", "A", "D", "S", "W"}) {
    Key k;
    EXPECT_TRUE(Input::ParseKey(name, k)) << name;
  }
  Key k;
  // Names are case-sensitive.
  EXPECT_FALSE(Input::ParseKey("left", k));
}
