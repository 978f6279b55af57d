#pragma once
// The start-up task the splash screen awaits while the game has no sign-in routine of its own. It
// touches no backend and no network (the embedded backend is in-process beside the device store),
// so it is complete as soon as it is asked for, whichever backend the program bound.
//
// The cloud services proper (ICloudServices and the other interfaces beside it, over CloudServices)
// are initialised and signed in by the game's sign-in routine, whose task then takes this one's
// place at the splash screen; this class goes when that routine is bound in its stead.
//
// Lifecycle: an application service (single, eager), bound only when no other start-up is bound
// already. InitializeTask() is virtual so that a start-up with real work can stand in.
#include "engine/tasks/Task.h"

namespace cloud {

class EmbeddedCloudStartup {
public:
  virtual ~EmbeddedCloudStartup() = default;

  // Complete at once: awaiting it never suspends the awaiter beyond the current frame.
  virtual engine::Task InitializeTask();
};

}  // namespace cloud
