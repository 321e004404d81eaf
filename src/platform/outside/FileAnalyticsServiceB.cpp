#include "platform/outside/FileAnalyticsServiceB.h"

#include <nlohmann/json.hpp>

FileAnalyticsServiceB::FileAnalyticsServiceB(const std::filesystem::path& dataDir)
    : _outbox(dataDir / "analytics" / "service-b.jsonl") {}

void FileAnalyticsServiceB::ReportEvent(std::string_view eventName, std::string_view jsonParams) {
  nlohmann::json line;
  line["event"] = std::string(eventName);
  line["params"] = std::string(jsonParams);
  // Compact output escapes every control character, so the object stays on one line; the
  // replacing error handler keeps invalid UTF-8 from throwing.
  _outbox.AppendLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
