/*
 * Searches and logs collected problems; Mentions compares the whole field path, so "size" does not
 * match "body.size".
 */
#include "platform/assets/DataProblems.h"

#include "platform/core/Debug.h"

bool DataProblems::Mentions(std::string_view field) const {
  for (const DataProblem& p : _problems)
    if (p.field == field) return true;
  return false;
}

void DataProblems::LogAll() const {
  for (const DataProblem& p : _problems) Debug::Logf(Debug::Level::Error, p.file, ": ", p.field, ": ", p.reason);
}
