#pragma once

#include <string>
#include <string_view>
#include <vector>

// Problems found in a data file, each naming the file, the field and the reason. Readers collect
// them instead of failing, so one pass reports every problem of a file.
struct DataProblem {
  std::string file;
  std::string field;
  std::string reason;
};

class DataProblems {
 public:
  void Add(std::string_view file, std::string_view field, std::string_view reason) {
    _problems.push_back({std::string(file), std::string(field), std::string(reason)});
  }
  void Append(const DataProblems& other) {
    _problems.insert(_problems.end(), other._problems.begin(), other._problems.end());
  }
  bool empty() const { return _problems.empty(); }
  std::size_t size() const { return _problems.size(); }
  const std::vector<DataProblem>& all() const { return _problems; }
  // True if some problem names this field (tests and the checker's summary).
  bool Mentions(std::string_view field) const;
  // One error line per problem: "file: field: reason".
  void LogAll() const;

 private:
  std::vector<DataProblem> _problems;
};
