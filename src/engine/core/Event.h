#pragma once
// Event<Args...>: subscribers are called synchronously in subscription order. Subscribe returns a
// move-only Subscription that disconnects when destroyed or reset; assigning over a live token
// releases the old link first. Adding during a raise is safe (the new subscriber is not called in
// that raise); removing during a raise is safe (a removed subscriber that was not reached yet is not
// called), including a subscriber removing itself. Tokens may outlive their event.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace engine {

namespace detail {
class EventCoreBase {
public:
  virtual ~EventCoreBase() = default;
  virtual void Disconnect(uint64_t id) = 0;
};
}  // namespace detail

class [[nodiscard]] Subscription {
public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventCoreBase> core, uint64_t id) : core_(std::move(core)), id_(id) {}
  Subscription(Subscription&& o) noexcept : core_(std::move(o.core_)), id_(o.id_) { o.id_ = 0; }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      core_ = std::move(o.core_);
      id_ = o.id_;
      o.id_ = 0;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (id_ != 0) {
      if (auto c = core_.lock()) c->Disconnect(id_);
      id_ = 0;
    }
    core_.reset();
  }
  bool Connected() const { return id_ != 0 && !core_.expired(); }

private:
  std::weak_ptr<detail::EventCoreBase> core_;
  uint64_t id_ = 0;
};

template <class... Args>
class Event {
public:
  using Handler = std::function<void(Args...)>;

  Event() : core_(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Subscription Subscribe(Handler handler) {
    uint64_t id = ++core_->nextId;
    core_->slots.push_back(Slot{id, std::move(handler)});
    return Subscription(core_, id);
  }

  void Raise(Args... args) const {
    std::shared_ptr<Core> core = core_;  // survives the event's owner dying inside a handler
    core->depth++;
    const size_t n = core->slots.size();
    for (size_t i = 0; i < n; ++i) {
      Slot& s = core->slots[i];
      if (s.id != 0) s.fn(args...);
    }
    if (--core->depth == 0 && core->dead > 0) core->Compact();
  }
  void operator()(Args... args) const { Raise(args...); }

  size_t Count() const {
    size_t n = 0;
    for (auto& s : core_->slots) n += s.id != 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }
  // Disconnects everyone; their tokens become inert.
  void Clear() {
    for (auto& s : core_->slots) {
      if (s.id != 0) {
        s.id = 0;
        core_->dead++;
      }
    }
    if (core_->depth == 0) core_->Compact();
  }

private:
  struct Slot {
    uint64_t id;
    Handler fn;
  };
  struct Core final : detail::EventCoreBase {
    std::deque<Slot> slots;  // deque: a push_back during a raise keeps references to earlier slots valid
    uint64_t nextId = 0;
    int depth = 0;
    size_t dead = 0;
    void Disconnect(uint64_t id) override {
      for (auto& s : slots) {
        if (s.id == id) {
          s.id = 0;
          dead++;
          break;
        }
      }
      if (depth == 0) Compact();
    }
    void Compact() {
      std::erase_if(slots, [](const Slot& s) { return s.id == 0; });
      dead = 0;
    }
  };
  std::shared_ptr<Core> core_;
};

}  // namespace engine
