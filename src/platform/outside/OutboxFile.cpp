/*
 * Appends lines to a file that AppendLine opens through Open, where two flags limit the opening to
 * one attempt and the error log to one entry.
 */
#include "platform/outside/OutboxFile.h"

#include <system_error>

#include "platform/core/Debug.h"

void OutboxFile::Open() {
  if (_openAttempted) return;
  // Set before the attempt, so a failed open is not retried for each line.
  _openAttempted = true;
  std::error_code ec;
  std::filesystem::create_directories(_path.parent_path(), ec);
  if (!ec) _out.open(_path, std::ios::out | std::ios::app | std::ios::binary);
  if (ec || !_out.is_open()) {
    _failureReported = true;
    Debug::Logf(Debug::Level::Error, "Analytics outbox ", _path.string(), " cannot be opened",
                ec ? ": " + ec.message() : std::string(), "; its events are dropped");
  }
}

void OutboxFile::AppendLine(std::string_view line) {
  Open();
  if (!_out.is_open() || !_out.good()) return;
  _out.write(line.data(), static_cast<std::streamsize>(line.size()));
  _out.put('\n');
  _out.flush();
  // The stream's error state is not cleared, so the check at the top drops later lines.
  if (!_out.good() && !_failureReported) {
    _failureReported = true;
    Debug::Logf(Debug::Level::Error, "Analytics outbox ", _path.string(),
                " cannot be written; later events are dropped");
  }
}
