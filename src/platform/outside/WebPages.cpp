/*
 * Filters addresses twice before a subclass launches them: SetAllowed keeps only well-formed
 * entries, and Open requires a well-formed address that equals an entry character for character,
 * so a differing trailing slash is refused.
 */
#include "platform/outside/WebPages.h"

#include <algorithm>

#include "platform/core/Debug.h"

bool WebPages::IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("https://")) {
    rest = url.substr(8);
  } else if (url.starts_with("http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/') return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and wrongly count as
    // control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
}

void WebPages::SetAllowed(const std::vector<std::string>& addresses) {
  _allowed.clear();
  for (const std::string& address : addresses) {
    if (IsWebAddress(address)) {
      _allowed.push_back(address);
    } else {
      Debug::Logf(Debug::Level::Warning, "Web page \"", address,
                  "\" left out of the allowed pages: not an http(s) address");
    }
  }
}

bool WebPages::Open(std::string_view url) {
  const bool allowed = IsWebAddress(url) && std::find(_allowed.begin(), _allowed.end(), url) != _allowed.end();
  if (!allowed) {
    Debug::Logf(Debug::Level::Warning, "Web page \"", url, "\" refused: not one of the allowed http(s) addresses");
    return false;
  }
  return Launch(std::string(url));
}
