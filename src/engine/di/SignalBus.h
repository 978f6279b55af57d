#pragma once
// SignalBus: typed, synchronous signals between services that do not know each other. A signal is a
// plain struct; it must be declared (DeclareSignal<T>, in an installer) before anyone fires it or
// subscribes to it. Handlers run in subscription order; subscribing or unsubscribing during a fire is
// safe (see engine::Event).
//
// Buses form a chain like their containers. Fire<T> on a bus delivers to that bus's subscribers when
// it declares T, then to each ancestor bus that declares T, nearest first; firing a signal that no bus
// of the chain declares is an error. Subscribe<T> joins the nearest bus of the chain that declares T,
// so a scene service may subscribe through its scene bus to an application-wide signal.
// A bus must not outlive its parent bus.
//
//   bus.DeclareSignal<LevelWonSignal>();
//   bus.BindSignal<LevelWonSignal>().ToMethod([this](const LevelWonSignal&) { ... });  // lives with the bus
//   subscription_ = bus.Subscribe<LevelWonSignal>([this](const LevelWonSignal&) { ... });  // lives with the
//   token bus.Fire<LevelWonSignal>(); bus.Fire(SpaceObjectDestroyed{score});
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class SignalBus {
public:
  explicit SignalBus(SignalBus* parent = nullptr) : parent_(parent) {}
  SignalBus(const SignalBus&) = delete;
  SignalBus& operator=(const SignalBus&) = delete;

  SignalBus* Parent() const { return parent_; }

  // Declaring the same signal twice on one bus is an error (an installer ran twice).
  template <class T>
  void DeclareSignal() {
    auto [it, added] = channels_.try_emplace(typeid(T));
    if (!added) DeclaredTwice(typeid(T));
    it->second = std::make_unique<Channel<T>>();
  }

  // Declared on this bus or an ancestor.
  template <class T>
  bool IsDeclared() const {
    return Nearest(typeid(T)) != nullptr;
  }

  template <class T>
  void Fire(const T& signal = T{}) {
    bool delivered = false;
    for (SignalBus* bus = this; bus != nullptr; bus = bus->parent_) {
      if (ChannelBase* channel = bus->Local(typeid(T))) {
        static_cast<Channel<T>*>(channel)->event.Raise(signal);
        delivered = true;
      }
    }
    if (!delivered) Undeclared(typeid(T), "fired");
  }

  // The handler is called until the returned token is reset or destroyed.
  template <class T>
  [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> handler) {
    ChannelBase* channel = Nearest(typeid(T));
    if (channel == nullptr) Undeclared(typeid(T), "subscribed to");
    return static_cast<Channel<T>*>(channel)->event.Subscribe(std::move(handler));
  }

  // Installer form of Subscribe: the link lives as long as this bus.
  template <class T>
  class SignalBinder {
  public:
    explicit SignalBinder(SignalBus& bus) : bus_(&bus) {}
    void ToMethod(std::function<void(const T&)> handler) {
      bus_->bound_.push_back(bus_->Subscribe<T>(std::move(handler)));
    }

  private:
    SignalBus* bus_;
  };
  template <class T>
  SignalBinder<T> BindSignal() {
    return SignalBinder<T>(*this);
  }

private:
  struct ChannelBase {
    virtual ~ChannelBase() = default;
  };
  template <class T>
  struct Channel final : ChannelBase {
    Event<const T&> event;
  };

  ChannelBase* Local(std::type_index type) const;
  ChannelBase* Nearest(std::type_index type) const;
  [[noreturn]] static void Undeclared(std::type_index type, const char* action);
  [[noreturn]] static void DeclaredTwice(std::type_index type);

  SignalBus* parent_;
  std::unordered_map<std::type_index, std::unique_ptr<ChannelBase>> channels_;
  std::vector<Subscription> bound_;
};

}  // namespace engine
