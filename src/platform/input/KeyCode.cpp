/*
 * Converts between KeyCode values and their script names through one table indexed by the enum
 * value.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace {

// Entries must stay in KeyCode's order, since the index is the key. Leaving one out still compiles
// and shifts every later name.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "None",   "A",       "B",         "C",         "D",          "E",      "F",      "G",      "H",
    "I",      "J",       "K",         "L",         "M",          "N",      "O",      "P",      "Q",
    "R",      "S",       "T",         "U",         "V",          "W",      "X",      "Y",      "Z",
    "Alpha0", "Alpha1",  "Alpha2",    "Alpha3",    "Alpha4",     "Alpha5", "Alpha6", "Alpha7", "Alpha8",
    "Alpha9", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Space",  "Escape", "Return"};

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  auto index = static_cast<std::size_t>(key);
  return index < kNames.size() ? kNames[index] : kNames[0];
}

KeyCode KeyCodeFromName(std::string_view name) {
  // The search starts at 1 because "None" ends in the same result as an unknown name.
  for (std::size_t i = 1; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<KeyCode>(i);
  return KeyCode::None;
}
