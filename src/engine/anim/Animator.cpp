/*
 * Advances a playhead per layer, samples the clips of its state, writes the result to game objects
 * and calls the methods of the events passed. In Evaluate, Duration picks the motions to blend,
 * CollectEvents queues events and ApplyPose writes the pose; the queue is fired only after the
 * last layer is done. Play and ResetLayers just change the layer states, which the next Evaluate
 * picks up, and bump a serial that cancels queued events. Layers, parameters and targets are sized
 * by Bind, so code that indexes them first makes sure a controller is bound.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Animator::~Animator() {
  if (system_) system_->Remove(this);
}

// The kind letter keeps equal names apart: a state Walk and a parameter Walk are remembered as
// sWalk and pWalk.
bool Animator::WarnOnce(char kind, std::string_view name) {
  for (const std::string& w : warned_)
    if (w.size() == name.size() + 1 && w[0] == kind && std::string_view(w).substr(1) == name) return false;
  warned_.push_back(kind + std::string(name));
  return true;
}

void Animator::SetController(const AnimatorController* c) {
  override_ = c;
  if (c) Bind(c);
}

// Parameters return to their start values and cached targets are dropped. Both vectors keep the
// order of the controller's own lists, because FindParameter's result and the motions' path
// indices index them directly.
void Animator::Bind(const AnimatorController* c) {
  bound_ = c;
  layers_.assign(c->Layers().size(), LayerState{});
  parameters_.clear();
  for (const auto& [name, value] : c->Parameters()) parameters_.push_back(value);
  targets_.assign(c->Paths().size(), Ref<GameObject>{});
  targetWarned_.assign(c->Paths().size(), 0);
  pending_.reserve(16);
  ResetLayers();
}

void Animator::ResetLayers() {
  if (!bound_) return;
  for (size_t i = 0; i < layers_.size(); ++i) {
    // The serial survives the reset and grows, so events queued before it no longer match and
    // Evaluate skips them.
    uint32_t serial = layers_[i].serial + 1;
    layers_[i] = LayerState{};
    layers_[i].state = bound_->Layers()[i].defaultState;
    layers_[i].serial = serial;
  }
}

const AnimatorController* Animator::Controller() {
  if (override_) {
    if (bound_ != override_) Bind(override_);
    return bound_;
  }
  if (resolved_ || controller.empty()) return bound_;
  Runtime* rt = GetRuntime();
  if (!rt) return nullptr;  // not in a running scene yet: try again later
  AnimatorSystem* sys = system_ ? system_ : AnimatorSystem::Find(rt);
  if (!sys) {  // tried again once a system exists
    if (WarnOnce('n', {}))
      Log::Error("Animator on {} cannot load its controller \"{}\": the runtime has no AnimatorSystem yet",
                 gameObject().Path(), controller);
    return nullptr;
  }
  // Set before the load, so a controller that fails is logged once and not asked for again.
  resolved_ = true;
  std::string error;
  const AnimatorController* c = sys->Library().Controller(controller, error);
  if (!c) {
    Log::Error("Animator on {}: {}", gameObject().Path(), error);
    return nullptr;
  }
  Bind(c);
  return bound_;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  const AnimatorController* c = Controller();
  if (!c) return;
  const int count = static_cast<int>(c->Layers().size());
  if (layer >= count) {
    if (WarnOnce('l', state))
      Log::Warning("Animator on {}: cannot play \"{}\" on layer {}; controller {} has {} layer(s)", gameObject().Path(),
                   state, layer, c->Name(), count);
    return;
  }
  bool found = false;
  for (int l = layer < 0 ? 0 : layer; l <= (layer < 0 ? count - 1 : layer); ++l) {
    const AnimatorController::Layer& cl = c->Layers()[static_cast<size_t>(l)];
    int index = cl.Find(state);
    if (index < 0) continue;
    found = true;
    LayerState& ls = layers_[static_cast<size_t>(l)];
    if (normalizedTime == kKeepTime) {
      if (ls.state == index && !ls.finished) continue;
      ls.time = 0;
    } else {
      float t = std::isnan(normalizedTime) ? 0.0f : normalizedTime;
      // A looping state keeps only the fraction, so 1.25 starts at 0.25 and -0.25 at 0.75; a
      // non-looping one clamps them to 1 and 0.
      ls.time = cl.states[static_cast<size_t>(index)].Loop() ? t - std::floor(t) : math::Clamp01(t);
    }
    ls.state = index;
    ls.fresh = true;
    ls.finished = false;
    ls.serial++;
  }
  if (!found) {
    if (WarnOnce('s', state))
      Log::Warning("Animator on {}: controller {} has no state \"{}\"", gameObject().Path(), c->Name(), state);
    return;
  }
  // OnEnable would otherwise reset the layers to their default states and lose this call.
  if (!IsActiveAndEnabled()) keepOnEnable_ = true;
}

void Animator::SetFloat(std::string_view name, float value) {
  const AnimatorController* c = Controller();
  int i = c ? c->FindParameter(name) : -1;
  if (i < 0) {
    if (c && WarnOnce('p', name))
      Log::Warning("Animator on {}: controller {} has no parameter \"{}\"", gameObject().Path(), c->Name(), name);
    return;
  }
  parameters_[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
  int i = bound_ ? bound_->FindParameter(name) : -1;
  return i < 0 ? 0.0f : parameters_[static_cast<size_t>(i)];
}

std::string_view Animator::CurrentState(int layer) const {
  if (!bound_ || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return {};
  int s = layers_[static_cast<size_t>(layer)].state;
  return s < 0 ? std::string_view{} : std::string_view(bound_->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(s)].name);
}

float Animator::NormalizedTime(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return 0;
  float t = layers_[static_cast<size_t>(layer)].time;
  return t;
}

// Gives the state's length in seconds and the motions to mix: lower and, when blend is above 0,
// lower + 1. With thresholds 0, 1, 3 and a parameter of 2, lower is 1 and blend is (2 - 1) / (3 -
// 1) = 0.5; if those two clips last 1 s and 2 s, the result is 1.5 s. Outside the thresholds the
// nearest end motion plays alone.
float Animator::Duration(const AnimatorController::State& s, float& blend, int& lower) const {
  blend = 0;
  lower = 0;
  const auto& m = s.motions;
  if (s.blendParameter >= 0 && m.size() > 1) {
    float p = parameters_[static_cast<size_t>(s.blendParameter)];
    // Written as a negation so that NaN also selects the first motion.
    if (!(p > m.front().threshold)) {
      lower = 0;
    } else if (p >= m.back().threshold) {
      lower = static_cast<int>(m.size()) - 1;
    } else {
      size_t i = 0;
      while (i + 2 < m.size() && p >= m[i + 1].threshold) ++i;
      lower = static_cast<int>(i);
      // Here p is at or above m[i]'s threshold and below the next one, so the divisor is above
      // zero.
      blend = (p - m[i].threshold) / (m[i + 1].threshold - m[i].threshold);
    }
  }
  float len = m[static_cast<size_t>(lower)].clip->Length();
  if (blend > 0) len = math::LerpUnclamped(len, m[static_cast<size_t>(lower) + 1].clip->Length(), blend);
  return len;
}

// Queues the events in (from, to], or [from, to] when inclusive. Times are compared as fractions
// of this clip's own length: an event at 0.5 s in a 2 s clip sits at 0.25.
void Animator::CollectEvents(int layer, const AnimationClip& clip, float from, float to, bool inclusive) {
  const float len = clip.Length();
  for (const AnimationClip::EventKey& e : clip.Events()) {
    float n = len > 0 ? e.time / len : 0.0f;
    if ((inclusive ? n >= from : n > from) && n <= to)
      pending_.push_back({layer, layers_[static_cast<size_t>(layer)].serial, &e.function});
  }
}

// An empty path means the animator's own object. The cached reference is looked up again once its
// object is gone, and a path that was not found is retried on each call.
GameObject* Animator::Target(int pathIndex) {
  Ref<GameObject>& ref = targets_[static_cast<size_t>(pathIndex)];
  if (GameObject* g = ref.Get()) return g;
  const std::string& path = bound_->Paths()[static_cast<size_t>(pathIndex)];
  GameObject* g = path.empty() ? &gameObject() : gameObject().Find(path);
  if (!g) {
    if (!targetWarned_[static_cast<size_t>(pathIndex)]) {
      targetWarned_[static_cast<size_t>(pathIndex)] = 1;
      Log::Warning("Animator on {}: controller {} animates \"{}\", which is not below the animator's object",
                   gameObject().Path(), bound_->Name(), path);
    }
    return nullptr;
  }
  ref = g;
  return g;
}

void Animator::Apply(int pathIndex, const AnimationClip::Track& track, const std::array<float, 4>& v) {
  GameObject* o = Target(pathIndex);
  if (!o) return;
  Transform& t = o->transform();
  switch (track.property) {
    case AnimatedProperty::Position:
      if (t.IsRect()) {
        static_cast<RectTransform&>(t).SetAnchoredPosition({v[0], v[1]});
      } else {
        float z = track.components == 3 ? v[2] : t.LocalPosition().z;
        t.SetLocalPosition({v[0], v[1], z});
      }
      break;
    case AnimatedProperty::Scale: {
      float z = track.components == 3 ? v[2] : t.LocalScale().z;
      t.SetLocalScale({v[0], v[1], z});
      break;
    }
    case AnimatedProperty::Rotation:
      t.SetLocalRotation(v[0]);
      break;
    case AnimatedProperty::Alpha:
      // The first component found in this order takes the alpha, so a CanvasGroup wins over a
      // Graphic on the same object.
      if (auto* g = o->GetComponent<CanvasGroup>()) g->alpha = v[0];
      else if (auto* gr = o->GetComponent<Graphic>()) gr->color.a = v[0];
      else if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->color.a = v[0];
      break;
    case AnimatedProperty::Color:
      if (auto* gr = o->GetComponent<Graphic>()) gr->color = {v[0], v[1], v[2], v[3]};
      else if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->color = {v[0], v[1], v[2], v[3]};
      break;
    case AnimatedProperty::Active: {
      bool on = v[0] > 0.5f;
      if (o->ActiveSelf() != on) o->SetActive(on);
      break;
    }
  }
}

// Both clips are sampled at the same fraction of their own length, which keeps them in step: at
// 0.5, a 1 s clip is read at 0.5 s and a 2 s clip at 1 s. Tracks match by path index and property;
// one found in a single clip is written at full strength, whatever the blend.
void Animator::ApplyPose(const AnimatorController::State& s, float normalized, float blend, int lower) {
  const AnimatorController::Motion& a = s.motions[static_cast<size_t>(lower)];
  const AnimatorController::Motion* b =
      blend > 0 && static_cast<size_t>(lower) + 1 < s.motions.size() ? &s.motions[static_cast<size_t>(lower) + 1] : nullptr;
  const auto& at = a.clip->Tracks();
  for (size_t i = 0; i < at.size(); ++i) {
    std::array<float, 4> v = AnimationClip::Sample(at[i], normalized * a.clip->Length());
    if (b) {
      const auto& bt = b->clip->Tracks();
      for (size_t j = 0; j < bt.size(); ++j) {
        if (b->trackPath[j] != a.trackPath[i] || bt[j].property != at[i].property) continue;
        std::array<float, 4> w = AnimationClip::Sample(bt[j], normalized * b->clip->Length());
        // On and off cannot be mixed, so the heavier motion decides, with 0.5 going to the upper
        // one.
        if (at[i].property == AnimatedProperty::Active) {
          if (blend >= 0.5f) v = w;
        } else {
          for (size_t k = 0; k < 4; ++k) v[k] = math::LerpUnclamped(v[k], w[k], blend);
        }
        break;
      }
    }
    Apply(a.trackPath[i], at[i], v);
  }
  if (!b) return;
  const auto& bt = b->clip->Tracks();
  for (size_t j = 0; j < bt.size(); ++j) {
    bool shared = false;
    for (size_t i = 0; i < at.size() && !shared; ++i)
      shared = b->trackPath[j] == a.trackPath[i] && bt[j].property == at[i].property;
    if (!shared) Apply(b->trackPath[j], bt[j], AnimationClip::Sample(bt[j], normalized * b->clip->Length()));
  }
}

void Animator::Evaluate(float dt) {
  const AnimatorController* c = Controller();
  if (!c) return;
  pending_.clear();
  for (size_t l = 0; l < layers_.size(); ++l) {
    LayerState& ls = layers_[l];
    if (ls.state < 0) continue;
    const AnimatorController::State& st = c->Layers()[l].states[static_cast<size_t>(ls.state)];
    float blend = 0;
    int lower = 0;
    const float duration = Duration(st, blend, lower);
    // Events come from the heavier motion alone, so a blend does not fire those of both clips.
    const size_t dominant = blend >= 0.5f ? static_cast<size_t>(lower) + 1 : static_cast<size_t>(lower);
    const AnimationClip& eventClip = *st.motions[dominant].clip;
    const bool loop = st.Loop();
    // Seconds become a fraction of the state: 0.1 s in a 2 s state at normal speed adds 0.05. Zero
    // length cannot be divided by, so a looping state then stands still and a non-looping one ends
    // at once.
    float advance = duration > 0 ? (dt > 0 ? dt : 0) * speed * st.speed / duration : (loop ? 0.0f : 1.0f);
    bool inclusive = ls.fresh;
    ls.fresh = false;
    const int layer = static_cast<int>(l);
    if (loop) {
      float from = ls.time, to = from + advance;
      if (from >= 1) {  // the last frame ended exactly at the end of a pass
        from -= 1;
        to -= 1;
        inclusive = true;
      }
      // Each turn covers one pass. From 0.75 with an advance of 0.5, to is 1.25: the first turn
      // collects (0.75, 1], the second [0, 0.25], and the playhead rests at 0.25. A playhead
      // landing exactly on 1 stays there, and the next evaluation opens the new pass at 0.
      for (int pass = 0;; ++pass) {
        CollectEvents(layer, eventClip, from, std::fmin(to, 1.0f), inclusive);
        if (to <= 1) break;
        to -= 1;
        from = 0;
        inclusive = true;
        if (pass + 1 >= kMaxPassesPerFrame) {
          // The skipped passes fire nothing, but keeping the fraction leaves the pose in phase.
          to -= std::floor(to);
          break;
        }
      }
      ls.time = to;
      ApplyPose(st, ls.time, blend, lower);
    } else {
      float from = ls.time, to = std::fmin(1.0f, from + advance);
      if (!ls.finished) CollectEvents(layer, eventClip, from, to, inclusive);
      ls.time = to;
      ApplyPose(st, to, blend, lower);
      if (to >= 1 && !ls.finished) {
        if (st.next >= 0) {
          // The end pose is already written, and the next state starts at 0 in the following
          // evaluation. Time left over is dropped: from 0.9 with an advance of 0.3, the surplus
          // 0.2 is lost. The serial stays the same, so events collected on the way to the end
          // still fire.
          ls.state = st.next;
          ls.time = 0;
          ls.fresh = true;
        } else {
          ls.finished = true;
        }
      }
    }
  }
  Ref<GameObject> keep(GetGameObject());
  for (size_t i = 0; i < pending_.size(); ++i) {
    if (!keep.Get() || !IsActiveAndEnabled()) break;
    const PendingEvent& e = pending_[i];
    if (layers_[static_cast<size_t>(e.layer)].serial != e.serial) continue;
    if (AnimationEvents::Fire(gameObject(), *e.function) == 0 && WarnOnce('e', *e.function))
      Log::Warning("Animator on {}: animation event \"{}\" has no receiver; register it with AnimationEvents::Register",
                   gameObject().Path(), *e.function);
  }
  pending_.clear();
}

void Animator::OnEnable() {
  system_ = AnimatorSystem::Find(GetRuntime());
  if (system_) system_->Add(this);
  // Controller() is called first so that the named controller gets loaded even when a played state
  // is kept.
  if (Controller() && !keepOnEnable_) ResetLayers();
  keepOnEnable_ = false;
}

void Animator::OnDisable() {
  if (system_) system_->Remove(this);
  system_ = nullptr;  // the system may be gone before this animator is enabled again
}

}  // namespace engine
