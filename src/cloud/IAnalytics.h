#pragma once
// Analytics: consent-gated event collection. Sends never report to the caller and are never
// awaited. An event reaches the backend only while collection is started; StopDataCollection also
// drops every event recorded before it that has not been sent yet. The state of collection starts
// stopped in every run: the game starts it again when the player had agreed.
#include <string>

#include "cloud/AnalyticsEvent.h"

namespace cloud {

class IAnalytics {
public:
  virtual ~IAnalytics() = default;
  virtual void StartDataCollection() = 0;
  virtual void StopDataCollection() = 0;
  // Asks the service to delete the player's collected events; collection stays as it is.
  virtual void RequestDataDeletion() = 0;
  virtual void RecordEvent(std::string eventName) = 0;
  virtual void RecordEvent(std::string eventName, AnalyticsParameters parameters) = 0;
  virtual bool IsCollecting() const = 0;
};

}  // namespace cloud
