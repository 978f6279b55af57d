/*
 * Fills a scene with many moving sprites and labels as a load for benchmarking. Start copies the
 * two templates and keeps a Mover with position and velocity for each copy; Update advances the
 * Movers by the frame time and writes the result to the transforms. The Mover holds the true
 * position, so a move made elsewhere is overwritten on the next update.
 */
#include "tools/demo/BenchSpriteField.h"

#include <cmath>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tools {

namespace {

// Sets the sign of the velocity instead of flipping it, so the result points inward whatever the
// direction before. With half 5, p 5.3 and v 1.2 become 5 and -1.2.
void Bounce(float& p, float& v, float half) {
  if (p < -half) {
    p = -half;
    v = std::fabs(v);
  } else if (p > half) {
    p = half;
    v = -std::fabs(v);
  }
}

}  // namespace

void BenchSpriteField::Start() {
  // One generator serves sprites, then labels: the same seed and settings repeat the layout, while
  // another sprite count also shifts the labels.
  engine::Random random(static_cast<uint32_t>(seed));
  if (engine::GameObject* t = spriteTemplate.Get()) {
    sprites_.reserve(static_cast<size_t>(sprites));
    for (int i = 0; i < sprites; ++i) {
      engine::GameObject* copy = engine::Instantiate(*t, &gameObject());
      if (!copy) break;
      copy->SetName("Sprite " + std::to_string(i));
      Mover m;
      m.transform = &copy->transform();
      m.position = {random.Range(-area.x, area.x), random.Range(-area.y, area.y)};
      // The floor's speeds: up to 2 pixels a frame at 60 fps, 100 pixels per unit.
      m.velocity = {random.Range(-1.2f, 1.2f), random.Range(-1.2f, 1.2f)};
      // Spreads the starting angles without using the generator: sprite 52 gets 364 % 360 = 4.
      m.angle = static_cast<float>(i * 7 % 360);
      copy->transform().SetLocalPosition(m.position);
      copy->SetActive(true);
      sprites_.push_back(std::move(m));
    }
  }
  if (engine::GameObject* t = labelTemplate.Get()) {
    labels_.reserve(static_cast<size_t>(labels));
    for (int i = 0; i < labels; ++i) {
      // Labels become siblings of their template, while sprites are placed under this object.
      engine::GameObject* copy = engine::Instantiate(*t, t->Parent());
      if (!copy) break;
      copy->SetName("Label " + std::to_string(i));
      if (auto* text = copy->GetComponent<engine::Text>()) {
        // Odd labels carry a colour tag, so plain and marked-up text are both exercised.
        text->SetText(i % 2 ? "Label <color=#FF9F1C>" + std::to_string(i) + "</color>" : "Label " + std::to_string(i));
      }
      Mover m;
      m.transform = &copy->transform();
      m.position = {random.Range(-labelArea.x, labelArea.x), random.Range(-labelArea.y, labelArea.y)};
      // Up to 240 units a second on each axis, or 4 a frame at 60 fps.
      m.velocity = {random.Range(-240.0f, 240.0f), random.Range(-240.0f, 240.0f)};
      if (auto* rect = dynamic_cast<engine::RectTransform*>(&copy->transform())) rect->SetAnchoredPosition(m.position);
      copy->SetActive(true);
      labels_.push_back(std::move(m));
    }
  }
  engine::Log::Info("Bench: {} sprites and {} labels moving", sprites_.size(), labels_.size());
}

void BenchSpriteField::Update() {
  engine::Runtime* runtime = GetRuntime();
  if (!runtime) return;
  const float dt = runtime->GetTime().DeltaTime();
  for (Mover& m : sprites_) {
    engine::Transform* t = m.transform.Get();
    if (!t) continue;
    m.position += m.velocity * dt;
    Bounce(m.position.x, m.velocity.x, area.x);
    Bounce(m.position.y, m.velocity.y, area.y);
    // A turn takes three seconds; fmod keeps the angle below 360, so 359 + 2 becomes 1.
    m.angle = std::fmod(m.angle + 120.0f * dt, 360.0f);
    t->SetLocalPosition(m.position);
    t->SetLocalRotation(m.angle);
  }
  for (Mover& m : labels_) {
    auto* rect = dynamic_cast<engine::RectTransform*>(m.transform.Get());
    // Skips labels whose transform is gone or is not a RectTransform; Start records the latter
    // too.
    if (!rect) continue;
    m.position += m.velocity * dt;
    Bounce(m.position.x, m.velocity.x, labelArea.x);
    Bounce(m.position.y, m.velocity.y, labelArea.y);
    rect->SetAnchoredPosition(m.position);
  }
}

}  // namespace tools
