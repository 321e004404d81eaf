/*
 * Stores each report in order of arrival, with the parameter text unparsed, until Clear.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/outside/AnalyticsServiceB.h"

// Keeps what service B was sent, for tests.
class RecordingAnalyticsServiceB final : public AnalyticsServiceB {
 public:
  // Holds owning copies, since the string views given to ReportEvent may not outlive the call.
  struct Report {
    std::string eventName;
    std::string jsonParams;
  };

  void ReportEvent(std::string_view eventName, std::string_view jsonParams) override {
    _reports.push_back({std::string(eventName), std::string(jsonParams)});
  }

  const std::vector<Report>& Reports() const { return _reports; }
  void Clear() { _reports.clear(); }

 private:
  std::vector<Report> _reports;
};
