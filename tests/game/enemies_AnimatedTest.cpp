// The components that drive animators: explosions handed back by their animation's end event,
// the eye's idle started part-way in, animators started out of step, and the prototype drill's
// launch sequence.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/AnimatorRandomEnabler.h"
#include "game/enemies/BigExplosionSpawner.h"
#include "game/enemies/MapEyeAnimationPlayer.h"
#include "game/enemies/ParticleExplosionAnim.h"
#include "game/enemies/PrototypeShootDrill.h"
#include "enemies_TestScene.h"

using enemies_test::kFrame;

namespace {

// Builds its clips and controllers in code, so the lengths, events and state order that the tests
// count on are all set here. Objects come from Make switched off, and a test activates them once
// their components are set up.
struct AnimatedTest : enemies_test::EnemyScene {
  AnimatedTest() {
    engine::RegisterAnimComponents(engine::ComponentRegistry::Default());  // pooled copies keep their animator
    std::string error;
    // AddClip reports failure by returning null and leaving the reason in error, so a mistake in
    // the JSON shows up here and not as a puzzling failure later in a test.
    auto add = [&](const char* name, const char* clip) {
      EXPECT_NE(anim.Library().AddClip(name, nlohmann::json::parse(clip), error), nullptr) << error;
    };
    // The event sits at the very end of a clip that does not loop. It names the handler that hands
    // the explosion back.
    add("enemies_test_Boom", R"({"length": 0.5, "events": [{"time": 0.5, "function": "AnimationEnded"}]})");
    add("enemies_test_Idle", R"({"length": 2, "loop": true})");
    add("enemies_test_Empty", R"({"length": 1})");
    EXPECT_NE(anim.Library().AddController("enemies_test_Explosion",
                                           nlohmann::json::parse(R"({"states": [{"name": "Boom", "clip": "enemies_test_Boom"}]})"),
                                           error),
              nullptr)
        << error;
    // Idle comes second on the Base layer, so finding the eye in Idle shows that the player put it
    // there. The Lid layer runs the same clip at speed 2, which makes one delay land at a
    // different normalized time on each layer.
    EXPECT_NE(anim.Library().AddController("enemies_test_Eye", nlohmann::json::parse(R"({"layers": [
                  {"name": "Base", "states": [{"name": "Blink", "clip": "enemies_test_Empty"},
                                              {"name": "Idle", "clip": "enemies_test_Idle"}]},
                  {"name": "Lid", "states": [{"name": "Idle", "clip": "enemies_test_Idle", "speed": 2}]}]})"),
                                           error),
              nullptr)
        << error;
    // Docked is listed first and is the state the drill waits in, so a change to Empty marks a
    // step of the launch.
    EXPECT_NE(anim.Library().AddController("enemies_test_Drill", nlohmann::json::parse(R"({"states": [
                  {"name": "Docked", "clip": "enemies_test_Idle"}, {"name": "Empty", "clip": "enemies_test_Empty"}]})"),
                                           error),
              nullptr)
        << error;
  }
  // Callers add the animator before they activate the object, so the controller name is already
  // set when the animator starts.
  engine::Animator* Animator(engine::GameObject* o, const char* controller) {
    auto* a = o->AddComponent<engine::Animator>();
    a->controller = controller;
    return a;
  }

  // Member initialisers run before the constructor body, so the library is there when the body
  // fills it. The system refers to rt, which belongs to the base and therefore outlives it.
  engine::AnimatorSystem anim{rt, engine::AssetDatabase::DefaultRoot()};
};

}  // namespace

TEST_F(AnimatedTest, AnExplosionGoesBackToItsPoolWhenItsAnimationEnds) {
  // The template is never switched on. It only serves as the source of the pooled copies.
  engine::GameObject* tmpl = Make("Boom");
  Animator(tmpl, "enemies_test_Explosion");
  tmpl->AddComponent<game::ParticleExplosionAnim>();
  engine::GameObject* spawnerObject = Make("Explosions");
  auto* spawner = spawnerObject->AddComponent<game::BigExplosionSpawner>();
  // The lookup goes by the base type and finds the ParticleExplosionAnim added above.
  spawner->explosionTemplate = tmpl->GetComponent<game::ExplosionAnim>();
  spawnerObject->SetActive(true);
  rt.Step(kFrame);

  spawner->AddExplosionAtPosition({1, 2, 0});
  // The reference is kept to watch one and the same entry before and after the animation ends.
  const auto& entry = spawner->Pool()->PooledObjects()[0];
  ASSERT_TRUE(entry.IsBorrowed());
  auto* copyAnimator = entry.InstancedObject()->gameObject().GetComponent<engine::Animator>();
  ASSERT_NE(copyAnimator, nullptr);
  EXPECT_EQ(copyAnimator->CurrentState(), "Boom");
  // This frame brings the playhead to 0.25 s, half of the clip, so the explosion must still be
  // out.
  rt.Step(kFrame);
  EXPECT_TRUE(entry.IsBorrowed());
  rt.Step(kFrame);  // the playhead passes the end event at 0.5 s
  EXPECT_FALSE(entry.IsBorrowed());
  // Going back to the pool switches the copy off without deleting it: the entry still holds it.
  EXPECT_FALSE(entry.InstancedObject()->gameObject().ActiveSelf());
  EXPECT_TRUE(engine::AnimationEvents::IsRegistered("AnimationEnded"));
}

TEST_F(AnimatedTest, TheEyeStartsItsIdleDelaySecondsInOnEveryLayerThatHasIt) {
  engine::GameObject* eye = Make("Eye");
  engine::Animator* a = Animator(eye, "enemies_test_Eye");
  auto* player = eye->AddComponent<game::MapEyeAnimationPlayer>();
  player->delay = 0.5f;
  eye->SetActive(true);
  EXPECT_EQ(player->animator.Get(), a) << "its own animator when none is set";
  EXPECT_EQ(a->CurrentState(0), "Idle");
  EXPECT_NEAR(a->NormalizedTime(0), 0.25f, 1e-5f);  // 0.5 s of a 2 s state
  EXPECT_NEAR(a->NormalizedTime(1), 0.5f, 1e-5f);   // 0.5 s of the same clip at double speed

  // The delay is applied on each activation, so switching the eye off and on makes the new value
  // count.
  eye->SetActive(false);
  // 2.5 s of a 2 s state is 1.25 lengths, of which the whole loop drops out and 0.25 remains.
  player->delay = 2.5f;
  eye->SetActive(true);
  EXPECT_NEAR(a->NormalizedTime(0), 0.25f, 1e-5f) << "a looping idle wraps";
}

TEST_F(AnimatedTest, AnimatorsAreHeldForARandomShareOfTheDelaySoCopiesRunOutOfStep) {
  std::vector<engine::Animator*> animators;
  // With ten copies it is very unlikely that all the random holds fall on the same side of the
  // half-way check below. Fewer copies would make that check fail by chance more often.
  for (int i = 0; i < 10; ++i) {
    engine::GameObject* o = Make("Light");
    animators.push_back(Animator(o, "enemies_test_Eye"));
    o->AddComponent<game::AnimatorRandomEnabler>()->delay = 1;
    o->SetActive(true);
    // The animator is already off when SetActive returns, before any frame has run, so no copy
    // gets a head start.
    EXPECT_FALSE(animators.back()->Enabled());
  }
  // Two frames are 0.5 s, half of the delay: some holds should be over and others not.
  rt.StepFrames(2, kFrame);
  int running = 0;
  for (engine::Animator* a : animators) running += a->Enabled();
  EXPECT_GT(running, 0);
  EXPECT_LT(running, 10);
  // Four frames in all make 1 s, the full delay and so the longest possible hold.
  rt.StepFrames(2, kFrame);
  for (engine::Animator* a : animators) EXPECT_TRUE(a->Enabled()) << "never later than the whole delay";
}

TEST_F(AnimatedTest, ThePrototypeDrillLeavesItsDocksAndShootsOffInSteps) {
  engine::GameObject* drill = Make("Drill");
  engine::Animator* a = Animator(drill, "enemies_test_Drill");
  auto* body = drill->AddComponent<engine::Rigidbody2D>();
  std::vector<engine::GameObject*> docks;
  auto* shoot = drill->AddComponent<game::PrototypeShootDrill>();
  // Two docks, so that letting go of only the first one would be noticed.
  for (int i = 0; i < 2; ++i) {
    docks.push_back(Make("Dock"));
    docks.back()->SetActive(true);
    shoot->docks.push_back(docks.back());
  }
  shoot->animator = a;
  shoot->drillRigidbody = body;
  shoot->initialVelocity = 6;
  drill->SetActive(true);

  // 31 frames of 0.25 s are 7.75 s, one frame short of the launch.
  rt.StepFrames(31, kFrame);
  EXPECT_TRUE(docks[0]->ActiveSelf());
  rt.Step(kFrame);  // 8 s
  EXPECT_FALSE(docks[0]->ActiveSelf());
  EXPECT_FALSE(docks[1]->ActiveSelf());
  // From here each frame is one step of the sequence: at 8.25 s the animator is still Docked, at
  // 8.5 s it is Empty with the body at rest, and at 8.75 s the body moves.
  rt.Step(kFrame);
  EXPECT_EQ(a->CurrentState(), "Docked");
  rt.Step(kFrame);
  EXPECT_EQ(a->CurrentState(), "Empty");
  // The velocity must not arrive together with the state change, so this check pins the order of
  // the last two steps.
  EXPECT_EQ(body->Velocity(), engine::Vec2::Zero());
  rt.Step(kFrame);
  EXPECT_EQ(body->Velocity(), (engine::Vec2{0, 6}));
}
