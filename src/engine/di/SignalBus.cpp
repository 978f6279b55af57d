/*
 * Looks up signal channels by type and raises the wiring errors for the templates in the header.
 * Subscribe and IsDeclared stop at the first channel Nearest finds, whereas Fire calls Local on
 * each bus up the chain.
 */
#include "engine/di/SignalBus.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/di/DiError.h"

namespace engine {

SignalBus::ChannelBase* SignalBus::Local(std::type_index type) const {
  auto it = channels_.find(type);
  return it == channels_.end() ? nullptr : it->second.get();
}

SignalBus::ChannelBase* SignalBus::Nearest(std::type_index type) const {
  for (const SignalBus* bus = this; bus != nullptr; bus = bus->parent_) {
    if (ChannelBase* channel = bus->Local(type)) return channel;
  }
  return nullptr;
}

// Must not return: Subscribe dereferences its channel right after this call. The text is logged
// first, so it is recorded even when a caller catches the exception.
void SignalBus::Undeclared(std::type_index type, const char* action) {
  const std::string name = DiError::TypeName(type);
  std::string text = "SignalBus: signal '" + name + "' was " + action +
                     " but is not declared; declare it with DeclareSignal<" + name +
                     ">() in an installer of this container or of a parent";
  Log::Error("{}", text);
  throw DiError(text);
}

void SignalBus::DeclaredTwice(std::type_index type) {
  std::string text = "SignalBus: signal '" + DiError::TypeName(type) +
                     "' is declared twice on one bus; declare it in one installer only";
  Log::Error("{}", text);
  throw DiError(text);
}

}  // namespace engine
