// The ship's pulse while the backdrop is dimmed: the alpha runs down to the minimum and back up past
// full, keeping each sprite's colour; stopping restores full opacity and a restart keeps the
// direction. FadeShip dims and stops the backdrop, pulses the ship after its delay, and puts both
// back after its duration.
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/combat/FadeShip.h"
#include "game/combat/ShipFader.h"
#include "game/enemies/BackgroundController.h"
#include "passengers_TestKit.h"

namespace passengers_test {
namespace {

constexpr float kFrame = 0.25f;

class ShipFaderTest : public PassengerFixture {
 protected:
  ShipFaderTest() {
    GameObject* ship = Make("Ship");
    hull = ship->AddComponent<SpriteRenderer>();
    hull->color = Color{0.2f, 0.8f, 0.7f, 1};
    fader = ship->AddComponent<game::ShipFader>();
    fader->spritesToFade.emplace_back(hull);
    fader->minimumAlpha = 0.5f;
    fader->duration = 1.0f;  // one alpha unit per second
    ship->SetActive(true);
    container.BindInstance(fader);
  }

  SpriteRenderer* hull = nullptr;
  game::ShipFader* fader = nullptr;
};

TEST_F(ShipFaderTest, PulsesBetweenTheMinimumAndFullAndStopsOpaque) {
  fader->StartAnimating();
  std::vector<float> alphas;
  for (int i = 0; i < 8; ++i) {
    Step(1, kFrame);
    alphas.push_back(hull->color.a);
  }
  // Down by 0.25 a frame, turning once below 0.5 and again above 1.
  EXPECT_EQ(alphas, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.0f}));
  EXPECT_FLOAT_EQ(hull->color.g, 0.8f) << "the colour stays, only the alpha pulses";

  fader->StopAnimating();
  EXPECT_EQ(hull->color.a, 1.0f);
  Step(2, kFrame);
  EXPECT_EQ(hull->color.a, 1.0f);
  fader->StartAnimating();
  Step(1, kFrame);
  EXPECT_EQ(hull->color.a, 0.75f) << "the pulse resumes in the direction it last had";
}

TEST_F(ShipFaderTest, FadeShipDimsTheBackdropPulsesAfterItsDelayAndRestoresBoth) {
  GameObject* backdrop = Make("Backdrop");
  auto* background = backdrop->AddComponent<game::BackgroundController>();
  GameObject* tile = Make("Tile", {}, 0, backdrop);
  auto* tileSprite = tile->AddComponent<SpriteRenderer>();
  GameObject* hidden = Make("Hidden Tile", {}, 0, backdrop);  // inactive ones dim too
  auto* hiddenSprite = hidden->AddComponent<SpriteRenderer>();
  tile->SetActive(true);
  backdrop->SetActive(true);

  GameObject* go = Make("Fade");
  auto* fade = go->AddComponent<game::FadeShip>();
  fade->delay = 0.5f;
  fade->duration = 1.0f;
  fade->backgroundController = background;
  container.Inject(*fade);
  go->SetActive(true);

  Step(1, kFrame);  // Start: dimmed and still
  EXPECT_FALSE(background->isAnimating);
  EXPECT_EQ(tileSprite->color, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(hiddenSprite->color, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(fader->IsAnimating());
  Step(2, kFrame);  // 0.75 s: past the delay
  EXPECT_TRUE(fader->IsAnimating());
  EXPECT_FALSE(background->isAnimating);
  Step(4, kFrame);  // 1.75 s: past delay + duration
  EXPECT_FALSE(fader->IsAnimating());
  EXPECT_EQ(hull->color.a, 1.0f);
  EXPECT_TRUE(background->isAnimating);
  EXPECT_EQ(tileSprite->color, Color::White());
}

}  // namespace
}  // namespace passengers_test
