/*
 * Escapes each design event into one line for the outbox and keeps the unescaped name in memory,
 * so SentThisRun lists an event even when the outbox had to drop its line.
 */
#include "platform/outside/FileAnalyticsServiceA.h"

#include <string>

FileAnalyticsServiceA::FileAnalyticsServiceA(const std::filesystem::path& dataDir)
    : _outbox(dataDir / "analytics" / "service-a.log") {}

void FileAnalyticsServiceA::Initialize() { _outbox.Open(); }

void FileAnalyticsServiceA::NewDesignEvent(std::string_view eventName) {
  std::string line;
  line.reserve(eventName.size());
  for (char c : eventName) {
    switch (c) {
      case '\\': line += "\\\\"; break;
      case '\n': line += "\\n"; break;
      case '\r': line += "\\r"; break;
      default: line += c; break;
    }
  }
  _outbox.AppendLine(line);
  _sentThisRun.emplace_back(eventName);
}
