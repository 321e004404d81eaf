#pragma once

#include <string>
#include <string_view>
#include <vector>

// Opens web pages in the system browser. Only the http:// and https:// addresses of the
// allow-list open, each exactly as listed; anything else is refused with a log line.
class WebPages {
 public:
  virtual ~WebPages() = default;

  // Replaces the allow-list. An entry that is not a plain http(s) address (lower-case scheme,
  // a host, no spaces or control characters) is left out with a log line.
  void SetAllowed(const std::vector<std::string>& addresses);
  // True when the page was handed to the browser.
  bool Open(std::string_view url);

  static bool IsWebAddress(std::string_view url);

 protected:
  // Hands an allowed address to the browser; true on success.
  virtual bool Launch(const std::string& url) = 0;

 private:
  std::vector<std::string> _allowed;
};
