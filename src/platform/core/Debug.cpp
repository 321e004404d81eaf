/*
 * Sends each log line to standard error and to one optional sink, both set through globals that no
 * lock guards. The sink gets the bare line and its level; the prefixes appear only on standard
 * error.
 */
#include "platform/core/Debug.h"

#include <cstdio>
#include <string>

namespace {
Debug::Sink g_sink = nullptr;
void* g_sinkContext = nullptr;
bool g_echo = true;
std::string g_linePrefix;

const char* Prefix(Debug::Level level) {
  switch (level) {
    case Debug::Level::Warning: return "warning: ";
    case Debug::Level::Error: return "error: ";
    case Debug::Level::Info: break;
  }
  return "";
}
}  // namespace

void Debug::Write(Level level, std::string_view line) {
  if (g_echo) {
    // The precision bounds the read, because a string_view need not end in a null.
    std::fprintf(stderr, "%s%s%.*s\n", g_linePrefix.c_str(), Prefix(level), static_cast<int>(line.size()), line.data());
  }
  if (g_sink) g_sink(level, line, g_sinkContext);
}

void Debug::SetSink(Sink sink, void* context) {
  g_sink = sink;
  g_sinkContext = context;
}

void Debug::SetEchoToStderr(bool echo) { g_echo = echo; }

void Debug::SetLinePrefix(std::string_view prefix) { g_linePrefix = prefix; }

std::string Debug::Excerpt(std::string_view text, std::size_t maxBytes) {
  std::size_t length = text.size();
  if (length > maxBytes) {
    length = maxBytes;
    // Not inside a UTF-8 sequence: step back over continuation bytes.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80) --length;
  }
  std::string excerpt(text.substr(0, length));
  for (char& c : excerpt) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  // Compares with the full text, so only a shortened one gets the suffix: 70 plain ASCII bytes at
  // a limit of 64 end in "... (70 bytes)".
  if (length < text.size()) excerpt += "... (" + std::to_string(text.size()) + " bytes)";
  return excerpt;
}
