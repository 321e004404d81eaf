#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

// A text file that lines are appended to, one flushed line at a time. The file (and its
// folder) is opened on first use, once; when that fails, or a write fails, one error line
// is logged and later lines are dropped.
class OutboxFile {
 public:
  explicit OutboxFile(std::filesystem::path path) : _path(std::move(path)) {}

  // Opens the file now rather than at the first line.
  void Open();
  // `line` must not hold a line break; the break is added here.
  void AppendLine(std::string_view line);
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
  std::ofstream _out;
  bool _openAttempted = false;
  bool _failureReported = false;
};
