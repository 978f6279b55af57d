/*
 * Runs coroutines on the engine's frame loop and checks when they resume, how results and
 * exceptions travel, and what ends them early. A routine started with StartRoutine runs at once up
 * to its first wait and goes on during later Step calls. Its lifetime follows whatever started it:
 * a component, a scene through Forget, or the application through RunAppTask. The helper
 * coroutines report through pointers to variables of the test or fixture, so those variables have
 * to outlive the routine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/FrameAsync.h"

using namespace engine;

namespace {

Task Delay(float s, int* done) {
  co_await FrameAsync::DelayAsync(s);
  (*done)++;
}

Task NextFrame(const Time* t, int64_t* resumedAt) {
  co_await FrameAsync::WaitForNextFrame();
  *resumedAt = t->FrameCount();
}

// Its result reaches the caller through co_await, so AwaitAnswer writes its output only after the
// inner delay has ended.
ValueTask<int> Answer(float s) {
  co_await FrameAsync::DelayAsync(s);
  co_return 42;
}

Task AwaitAnswer(int* out) { *out = co_await Answer(0.05f); }

// Throws after a wait, so the exception rises in a later frame and not inside the call that
// started the routine.
Task Throws() {
  co_await FrameAsync::WaitForNextFrame();
  throw std::runtime_error("broken step");
}

Task CatchChild(std::string* out) {
  try {
    co_await Throws();
  } catch (const std::exception& e) {
    *out = e.what();
  }
}

// Counts coroutine frames that still exist. As a local of a coroutine it is destroyed with the
// frame, whether the body finishes or is cancelled, so the count drops either way.
struct Guard {
  int* alive;
  explicit Guard(int* a) : alive(a) { (*alive)++; }
  ~Guard() { (*alive)--; }
};

// The delay of 100 s is far longer than the test steps through. A drop in alive therefore means
// cancellation, and finished has to stay 0.
Task Holding(int* alive, int* finished) {
  Guard g(alive);
  co_await FrameAsync::DelayAsync(100);
  (*finished)++;
}

struct TaskTest : ::testing::Test {
  int alive = 0, finished = 0;  // outlive the runtime: application tasks end with it
  Runtime rt;
  Scene* scene = rt.Scenes().CreateScene("Test");
  GameObject* owner = scene->CreateObject("Owner");
  Component* comp = owner->AddComponent<Component>();
};

}  // namespace

TEST_F(TaskTest, DelayCompletesAtOnceForZeroOrNegativeAndOnTheDueFrameOtherwise) {
  // At 0.1 s per frame a delay of 0.25 s is not yet over at 0.2 and is over at 0.3, hence 3
  // frames. Zero and negative delays do not suspend, so they are done before the first Step.
  struct Case {
    float seconds;
    int framesUntilDone;  // at 0.1 s per frame
  } cases[] = {{0, 0}, {-1, 0}, {0.1f, 1}, {0.25f, 3}, {1.0f, 10}};
  for (auto c : cases) {
    int done = 0;
    comp->StartRoutine(Delay(c.seconds, &done));
    int frames = 0;
    // The bound of 100 frames turns a delay that never completes into a failed comparison instead
    // of an endless loop.
    while (!done && frames < 100) {
      rt.Step(0.1f);
      frames++;
    }
    EXPECT_EQ(frames, c.framesUntilDone) << "delay " << c.seconds;
  }
}

TEST_F(TaskTest, DelayStandsStillWhileTimeScaleIsZero) {
  int done = 0;
  rt.GetTime().SetTimeScale(0);
  comp->StartRoutine(Delay(0.1f, &done));
  // Two seconds of frame time, twenty times the delay, count for nothing while the scale is zero.
  rt.StepFrames(20, 0.1f);
  EXPECT_EQ(done, 0);
  rt.GetTime().SetTimeScale(1);
  rt.StepFrames(2, 0.1f);
  EXPECT_EQ(done, 1);
}

TEST_F(TaskTest, NextFrameNeverCompletesInTheSameFrame) {
  int64_t at = -1;
  comp->StartRoutine(NextFrame(&rt.GetTime(), &at));
  int64_t started = rt.GetTime().FrameCount();
  EXPECT_EQ(at, -1);
  rt.Step();
  EXPECT_EQ(at, started + 1);
}

TEST_F(TaskTest, RealtimeWaitRunsWhilePaused) {
  struct W {
    static Task Run(bool* done) {
      co_await DelayRealtime(500);
      *done = true;
    }
  };
  bool done = false;
  rt.GetTime().SetTimeScale(0);
  comp->StartRoutine(W::Run(&done));
  // 29 frames of 1/60 s are about 0.483 s, just short of the 500 ms wait. The two more below make
  // 31 frames, about 0.517 s, which avoids a check right on the boundary.
  rt.StepFrames(29, 1.0f / 60);
  EXPECT_FALSE(done);
  rt.StepFrames(2, 1.0f / 60);
  EXPECT_TRUE(done);
}

TEST_F(TaskTest, ValuesAndExceptionsPassThroughAwaits) {
  int answer = 0;
  comp->StartRoutine(AwaitAnswer(&answer));
  rt.StepFrames(10, 0.02f);
  EXPECT_EQ(answer, 42);

  std::string caught;
  // Throws fails inside the child; the exception comes out of the co_await in CatchChild, where an
  // ordinary catch takes it.
  comp->StartRoutine(CatchChild(&caught));
  rt.StepFrames(2);
  EXPECT_EQ(caught, "broken step");
}

TEST_F(TaskTest, RootFailureIsLoggedAndEndsOnlyThatRoutine) {
  LogCapture cap;
  Log::SetConsoleEnabled(false);
  int done = 0;
  // Nothing awaits this routine, so its exception has no catcher and ends up in the log. The delay
  // started next must still finish.
  comp->StartRoutine(Throws());
  comp->StartRoutine(Delay(0.05f, &done));
  rt.StepFrames(5);
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(cap.Contains("broken step", LogLevel::Error));
  EXPECT_EQ(done, 1);
}

TEST_F(TaskTest, OwnerScopesCancelAndCleanUp) {
  // component scope: deactivation ends it
  comp->StartRoutine(Holding(&alive, &finished));
  EXPECT_EQ(alive, 1);
  owner->SetActive(false);
  EXPECT_EQ(alive, 0);
  // Cancelling also has to take the wait out of the scheduler, which would otherwise keep an entry
  // for a routine that no longer exists.
  EXPECT_EQ(rt.GetScheduler().PendingWaits(), 0u);

  // scene scope: unloading ends it
  Scene* other = rt.Scenes().CreateScene("Other");
  Holding(&alive, &finished).Forget(*other);
  EXPECT_EQ(alive, 1);
  rt.Scenes().UnloadScene("Other");
  EXPECT_EQ(alive, 0);

  // application scope lives on until the scheduler ends
  rt.GetScheduler().RunAppTask(Holding(&alive, &finished));
  // The single load removes "Test" along with owner and comp, yet the application task is still
  // held by the scheduler, so alive stays 1.
  rt.Scenes().CreateScene("Third", LoadSceneMode::Single);
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(finished, 0);
}

TEST_F(TaskTest, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  struct Self {
    static Task Run(GameObject* o, int* steps) {
      (*steps)++;
      co_await FrameAsync::WaitForNextFrame();
      (*steps)++;
      o->SetActive(false);  // cancels this very routine while it runs
      (*steps)++;
      co_await FrameAsync::WaitForNextFrame();
      (*steps)++;
    }
  };
  int steps = 0;
  comp->StartRoutine(Self::Run(owner, &steps));
  rt.StepFrames(5);
  // One step before the first wait, one after it and one after SetActive returns. Cancellation
  // does not cut the running code short; it takes effect at the second wait, so the fourth
  // increment is never reached.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(rt.GetScheduler().PendingWaits(), 0u);
}

TEST_F(TaskTest, RoutineThatUnloadsItsOwnSceneNeverResumesIntoIt) {
  struct Loader {
    static Task Run(SceneManager* sm, int* after) {
      co_await sm->UnloadSceneAsync("Test");
      (*after)++;  // the owner is gone: this line must never run
    }
  };
  int after = 0;
  // comp lives in "Test", the scene being unloaded, so the awaited operation destroys the
  // routine's own owner.
  comp->StartRoutine(Loader::Run(&rt.Scenes(), &after));
  rt.StepFrames(3);
  EXPECT_FALSE(rt.Scenes().IsLoaded("Test"));
  EXPECT_EQ(after, 0);
}

TEST_F(TaskTest, SteadyRoutinesReuseTheirFrames) {
  struct Loop {
    static Task Run(int* n) {
      for (;;) {
        co_await FrameAsync::DelayAsync(0.01f);
        (*n)++;
      }
    }
  };
  int n = 0;
  for (int i = 0; i < 50; ++i) comp->StartRoutine(Loop::Run(&n));
  rt.StepFrames(10);
  // 50 routines times 10 frames. A loop resumes once per frame even though its delay is shorter
  // than the frame.
  EXPECT_EQ(n, 500);
  // Each loop is waiting again after its increment: one entry per routine, with none left over
  // from earlier frames.
  EXPECT_EQ(rt.GetScheduler().PendingWaits(), 50u);
}

TEST_F(TaskTest, WaitUntilChecksOncePerFrame) {
  struct W {
    static Task Run(const int* flag, bool* done) {
      co_await WaitUntil([flag] { return *flag >= 3; });
      *done = true;
    }
  };
  int flag = 0;
  bool done = false;
  comp->StartRoutine(W::Run(&flag, &done));
  for (int i = 0; i < 3; ++i) {
    // Sees flag at 0, 1 and 2 in turn; the Step after the third increment is the first in which
    // the condition holds.
    EXPECT_FALSE(done);
    flag++;
    rt.Step();
  }
  EXPECT_TRUE(done);
}

TEST_F(TaskTest, BackgroundSceneLoadsCompleteOnALaterFrame) {
  // Stands in for a scene file reader: returning false fails the load, and err becomes the end of
  // the exception text checked below.
  rt.Scenes().SetBuilder([](Scene& s, std::string& err) {
    if (s.Name() == "Missing") {
      err = "no such file";
      return false;
    }
    s.AddRoot(std::make_unique<GameObject>("Root of " + s.Name()));
    return true;
  });
  struct L {
    static Task Run(SceneManager* sm, std::string* log) {
      co_await sm->LoadSceneAsync("A", LoadSceneMode::Additive);
      *log += "A;";
      co_await sm->LoadSceneAsync("B", LoadSceneMode::Single);
      *log += "B;";
      try {
        co_await sm->LoadSceneAsync("Missing", LoadSceneMode::Additive);
      } catch (const std::exception& e) {
        *log += e.what();
      }
    }
  };
  std::string log;
  // Has to be an application task: the single load of "B" removes "Test", which would cancel a
  // routine started on comp before it could log "B;".
  rt.GetScheduler().RunAppTask(L::Run(&rt.Scenes(), &log));
  EXPECT_EQ(log, "");
  EXPECT_FALSE(rt.Scenes().IsLoaded("A"));
  rt.Step();
  EXPECT_EQ(log, "A;");
  EXPECT_TRUE(rt.Scenes().IsLoaded("A"));
  rt.StepFrames(3);
  EXPECT_TRUE(rt.Scenes().IsLoaded("B"));
  EXPECT_FALSE(rt.Scenes().IsLoaded("A")) << "a single load replaces the other scenes";
  EXPECT_FALSE(rt.Scenes().IsLoaded("Test"));
  EXPECT_EQ(log, "A;B;Scene \"Missing\" could not be loaded: no such file");
}
