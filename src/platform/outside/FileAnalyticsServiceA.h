#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/outside/AnalyticsServiceA.h"
#include "platform/outside/OutboxFile.h"

// Service A's outbox: one design event per line of <dataDir>/analytics/service-a.log.
// Backslashes, carriage returns and line feeds in a name are written as \\, \r and \n,
// so a line is always one event.
class FileAnalyticsServiceA final : public AnalyticsServiceA {
 public:
  explicit FileAnalyticsServiceA(const std::filesystem::path& dataDir);

  void Initialize() override;
  void NewDesignEvent(std::string_view eventName) override;
  const std::filesystem::path& FilePath() const { return _outbox.Path(); }
  // The design events of this run, in order (the run report lists them).
  const std::vector<std::string>& SentThisRun() const { return _sentThisRun; }

 private:
  OutboxFile _outbox;
  std::vector<std::string> _sentThisRun;
};
