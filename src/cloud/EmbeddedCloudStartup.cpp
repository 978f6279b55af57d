/*
 * Hands whoever awaits start-up a task that is already complete.
 */
#include "cloud/EmbeddedCloudStartup.h"

namespace cloud {

engine::Task EmbeddedCloudStartup::InitializeTask() { return engine::Task::Completed(); }

}  // namespace cloud
