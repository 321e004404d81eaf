#pragma once

#include <string_view>

// Analytics service A: design events, each one colon-separated name
// ("Objective started:Level 3:Objective 1"). Sending never fails for the caller.
class AnalyticsServiceA {
 public:
  virtual ~AnalyticsServiceA() = default;
  virtual void Initialize() = 0;
  virtual void NewDesignEvent(std::string_view eventName) = 0;
};
