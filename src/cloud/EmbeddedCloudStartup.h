#pragma once
// The start-up of the embedded default cloud backend. That backend runs in-process beside the device
// store: there is no network to reach and no sign-in to wait for, so its start-up task is complete
// as soon as it is asked for. The splash screen awaits it before it goes on (the place where a
// backend with a real start-up, anonymous sign-in included, is awaited instead).
//
// Lifecycle: an application service (single, eager), bound only when no other start-up is bound
// already. InitializeTask() is virtual so that a backend with a start-up of its own can stand in.
#include "engine/tasks/Task.h"

namespace cloud {

class EmbeddedCloudStartup {
public:
  virtual ~EmbeddedCloudStartup() = default;

  // Complete at once: awaiting it never suspends the awaiter beyond the current frame.
  virtual engine::Task InitializeTask();
};

}  // namespace cloud
