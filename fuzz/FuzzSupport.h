#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Debug.h"

// What the fuzz targets share: a log that must stay quiet and bounded, and a scratch folder.
namespace fuzz {

// The longest log line a reader may write: texts from its input are logged as bounded excerpts,
// so a longer line means an input text was logged whole.
constexpr std::size_t kMaxLogLine = 1024;

// Stops the run when a condition a reader promises does not hold; libFuzzer saves the input.
inline void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
  abort();
}

inline void CheckLine(Debug::Level, std::string_view line, void*) {
  if (line.size() <= kMaxLogLine) return;
  std::fprintf(stderr, "fuzz: a log line of %zu bytes: %.200s...\n", line.size(), std::string(line).c_str());
  abort();
}

// Logging off standard error (it would slow the run to a crawl) unless EVACSQUAD_FUZZ_LOG is set
// (to replay one input), each line held to kMaxLogLine.
inline void QuietBoundedLog() {
  Debug::SetEchoToStderr(getenv("EVACSQUAD_FUZZ_LOG") != nullptr);
  Debug::SetSink(&CheckLine, nullptr);
}

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A fresh folder under the system's temporary folder for the life of the process.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "evacsquad-fuzz-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
    _path = pattern;
  }
  ~ScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(_path, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return _path; }

  // Empties the folder, keeping it.
  void Clear() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_path, error))
      std::filesystem::remove_all(entry, error);
  }

  void Write(const std::filesystem::path& relative, std::string_view bytes) const {
    const std::filesystem::path file = _path / relative;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out), "the input can be written to the scratch folder");
  }

 private:
  std::filesystem::path _path;
};

}  // namespace fuzz
