#pragma once

#include <string_view>

// Analytics service B: an event name with its parameters as a JSON text.
// Sending never fails for the caller.
class AnalyticsServiceB {
 public:
  virtual ~AnalyticsServiceB() = default;
  virtual void ReportEvent(std::string_view eventName, std::string_view jsonParams) = 0;
};
