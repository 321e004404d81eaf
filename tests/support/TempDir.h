/*
 * Gives a test its own randomly named folder, with helpers to build paths and write files in it.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    _path = std::filesystem::temp_directory_path() / ("evacsquad-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(_path);
  }
  ~TempDir() {
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return _path; }
  std::filesystem::path operator/(const std::string& rel) const { return _path / rel; }

  void Write(const std::string& rel, const std::string& text) const {
    std::filesystem::path p = _path / rel;
    // Lets rel name nested folders, as in "a/b.txt".
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete on return.
    std::ofstream(p, std::ios::binary) << text;
  }

 private:
  std::filesystem::path _path;
};
