#pragma once

#include <filesystem>

#include "platform/outside/AnalyticsServiceB.h"
#include "platform/outside/OutboxFile.h"

// Service B's outbox: one JSON object per line of <dataDir>/analytics/service-b.jsonl, with
// members "event" (the name) and "params" (the parameter text, kept as a JSON string so that
// the file stays valid whatever the text holds). Bytes that are not UTF-8 become U+FFFD.
class FileAnalyticsServiceB final : public AnalyticsServiceB {
 public:
  explicit FileAnalyticsServiceB(const std::filesystem::path& dataDir);

  void ReportEvent(std::string_view eventName, std::string_view jsonParams) override;
  const std::filesystem::path& FilePath() const { return _outbox.Path(); }

 private:
  OutboxFile _outbox;
};
