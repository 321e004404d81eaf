#pragma once

#include <string>
#include <vector>

#include "platform/outside/WebPages.h"

// Keeps the addresses that passed the allow-list, for tests.
class RecordingWebPages final : public WebPages {
 public:
  const std::vector<std::string>& Opened() const { return _opened; }

 protected:
  bool Launch(const std::string& url) override {
    _opened.push_back(url);
    return true;
  }

 private:
  std::vector<std::string> _opened;
};
