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
