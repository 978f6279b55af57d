/*
 * Collects input events in pending state and turns them into one stable snapshot per frame. The
 * feeding methods touch mostly the pending key arrays, the finger list and the stick; BeginFrame
 * then derives the key, axis, touch and pointer values that the getters return. Edges are stored
 * apart from held state, so a press or release is reported for exactly one frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr std::pair<std::string_view, Key> kKeyNames[] = {
    {"Left", Key::Left},     {"Right", Key::Right},   {"Up", Key::Up},   {"Down", Key::Down},
    {"Space", Key::Space},   {"Escape", Key::Escape}, {"Return", Key::Return}, {"A", Key::A},
    {"D", Key::D},           {"S", Key::S},           {"W", Key::W},     {"F11", Key::F11},
    {"Backspace", Key::Backspace}, {"Tab", Key::Tab}, {"P", Key::P}};

// Key::Count is the length of the key arrays, so it must not be passed here.
size_t Idx(Key k) { return static_cast<size_t>(k); }
}  // namespace

// The match is exact and case-sensitive; on an unknown name `out` keeps its old value.
bool Input::ParseKey(std::string_view name, Key& out) {
  for (auto& [n, k] : kKeyNames) {
    if (n == name) {
      out = k;
      return true;
    }
  }
  return false;
}

void Input::KeyDown(Key k) {
  // Only a change from up to down counts, so repeated KeyDown calls for a held key add no new
  // press.
  if (!keysPending_[Idx(k)]) pressedPending_[Idx(k)] = true;
  keysPending_[Idx(k)] = true;
}

void Input::KeyUp(Key k) {
  if (keysPending_[Idx(k)]) releasedPending_[Idx(k)] = true;
  keysPending_[Idx(k)] = false;
}

Input::Finger* Input::FindFinger(int id) {
  for (Finger& f : fingers_)
    if (f.id == id && !f.ended && !f.canceled) return &f;
  return nullptr;
}

void Input::PointerDown(int fingerId, Vec2 screen) {
  if (Finger* f = FindFinger(fingerId)) {
    f->pos = screen;
    return;
  }
  fingers_.push_back(Finger{fingerId, screen, screen, true, true, false, false});
}

void Input::PointerMove(int fingerId, Vec2 screen) {
  if (Finger* f = FindFinger(fingerId)) f->pos = screen;
  else if (fingerId == 0) {
    pointerPos_ = screen;  // a hovering mouse still moves the pointer
  }
}

void Input::PointerUp(int fingerId, Vec2 screen) {
  if (Finger* f = FindFinger(fingerId)) {
    f->pos = screen;
    // The entry stays in the list so that the next BeginFrame can still report the Ended phase.
    f->ended = true;
  }
}

void Input::PointerCancel(int fingerId) {
  if (Finger* f = FindFinger(fingerId)) f->canceled = true;
}

void Input::SetStick(Vec2 value) { stick_ = value; }

void Input::TextInput(std::string_view utf8) { textPending_.append(utf8); }

void Input::BeginFrame(float unscaledDt) {
  // Keys: a press and release between two frames still counts as a press this frame.
  for (size_t i = 0; i < keys_.size(); ++i) {
    pressedFrame_[i] = pressedPending_[i];
    releasedFrame_[i] = releasedPending_[i];
    // A tap between frames leaves keysPending_ false but both edges set, so the key reads as held
    // for this one frame and as up in the next.
    keys_[i] = keysPending_[i] || (pressedPending_[i] && releasedPending_[i]);
    pressedPending_[i] = releasedPending_[i] = false;
  }
  // Swapping hands over the text and keeps both string buffers for reuse.
  textFrame_.swap(textPending_);
  textPending_.clear();

  // Axes.
  auto rawKeys = [&](Key neg, Key neg2, Key pos, Key pos2) {
    float v = 0;
    if (keys_[Idx(pos)] || keys_[Idx(pos2)]) v += 1;
    if (keys_[Idx(neg)] || keys_[Idx(neg2)]) v -= 1;
    return v;
  };
  // Values past the dead zone are not rescaled: 0.18 gives 0, 0.2 gives 0.2.
  auto stick = [](float v) { return std::fabs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f); };
  auto smooth = [&](float& cur, float target) {
    if (target != 0 && cur * target < 0) cur = 0;  // reversing snaps through zero
    // With a frame of 0.1 s the step is 0.3, so a held key takes the axis through 0.3, 0.6 and 0.9
    // to 1.
    float step = kAxisSensitivity * unscaledDt;
    if (std::fabs(target - cur) <= step) cur = target;
    else cur += target > cur ? step : -step;
  };
  smooth(axisH_, rawKeys(Key::Left, Key::A, Key::Right, Key::D));
  smooth(axisV_, rawKeys(Key::Down, Key::S, Key::Up, Key::W));
  float sh = stick(stick_.x), sv = stick(stick_.y);
  // The stick value overwrites the smoothed state, so letting go of a stick at 0.5 decays from
  // there: 0.2 after 0.1 s, then 0.
  if (std::fabs(sh) > std::fabs(axisH_)) axisH_ = sh;
  if (std::fabs(sv) > std::fabs(axisV_)) axisV_ = sv;

  // Touches: drop the fingers that ended last frame, then report the rest with their phase.
  std::erase_if(fingers_, [](const Finger& f) { return !f.down; });
  touches_.clear();
  bool hadPointer = pointerHeld_;
  pointerPressed_ = pointerReleased_ = false;
  for (Finger& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.pos;
    // A finger may move between touching down and its first frame; that movement is not reported
    // as a delta.
    t.deltaPosition = f.began ? Vec2{} : f.pos - f.lastPos;
    if (f.canceled) t.phase = TouchPhase::Canceled;
    else if (f.ended) t.phase = TouchPhase::Ended;
    else if (f.began) t.phase = TouchPhase::Began;
    else if (t.deltaPosition.SqrMagnitude() > 0) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    touches_.push_back(t);
    // Only the finger at the front of the list counts as a pointer press; others landing beside it
    // do not.
    if (f.began) pointerPressed_ = pointerPressed_ || touches_.size() == 1;
    f.lastPos = f.pos;
    f.began = false;
    // Marks the finger for removal at the next BeginFrame, after this frame has reported its last
    // phase.
    if (f.ended || f.canceled) f.down = false;
  }
  if (!touches_.empty()) {
    const Touch& primary = touches_.front();
    pointerPos_ = primary.position;
    pointerHeld_ = primary.phase != TouchPhase::Ended && primary.phase != TouchPhase::Canceled;
  } else {
    pointerHeld_ = false;
  }
  if (hadPointer && !pointerHeld_) pointerReleased_ = true;
}

bool Input::GetKey(Key k) const { return keys_[Idx(k)]; }
bool Input::GetKeyDown(Key k) const { return pressedFrame_[Idx(k)]; }
bool Input::GetKeyUp(Key k) const { return releasedFrame_[Idx(k)]; }

float Input::GetAxis(std::string_view name) const {
  if (name == "Horizontal") return axisH_;
  if (name == "Vertical") return axisV_;
  return 0;
}

float Input::GetAxisRaw(std::string_view name) const {
  auto raw = [&](Key neg, Key neg2, Key pos, Key pos2) {
    float v = 0;
    if (keys_[Idx(pos)] || keys_[Idx(pos2)]) v += 1;
    if (keys_[Idx(neg)] || keys_[Idx(neg2)]) v -= 1;
    return v;
  };
  auto stick = [](float v) { return std::fabs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f); };
  if (name == "Horizontal") {
    // On equal magnitude the keys win. The stick is read live here, while the keys come from the
    // last BeginFrame.
    float k = raw(Key::Left, Key::A, Key::Right, Key::D), s = stick(stick_.x);
    return std::fabs(s) > std::fabs(k) ? s : k;
  }
  if (name == "Vertical") {
    float k = raw(Key::Down, Key::S, Key::Up, Key::W), s = stick(stick_.y);
    return std::fabs(s) > std::fabs(k) ? s : k;
  }
  return 0;
}

}  // namespace engine
