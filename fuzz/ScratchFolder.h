/*
 * Gives a fuzz target a private directory for code that reads real files. A folder that cannot be
 * made or written stops the run through Require, while errors in emptying or removing it are
 * ignored.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzChecks.h"

namespace fuzz {

// A fresh folder under the system's temporary folder for the life of the process.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "evacsquad-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the path is taken from the buffer only afterwards.
    Require(mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
    _path = pattern;
  }
  ~ScratchFolder() {
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    std::error_code error;
    std::filesystem::remove_all(_path, error);
  }
  // A copy would remove the same folder a second time, while the other still used it.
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
    // A failure here is not checked, because the stream then fails to open and Require below
    // catches it.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out), "the input can be written to the scratch folder");
  }

 private:
  std::filesystem::path _path;
};

}  // namespace fuzz
