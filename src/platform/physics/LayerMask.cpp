/*
 * Holds one process-wide table of layer names and translates between names, indices and masks.
 * Lookups and changes go through Names(), which fills in the two engine names on first use.
 */
#include "platform/physics/LayerMask.h"

#include <array>
#include <string>

#include "platform/core/Debug.h"

namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[LayerMask::kDefaultLayer] = "Default";
    n[LayerMask::kIgnoreRaycastLayer] = "Ignore Raycast";
    return n;
  }();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
  // The view points into the table, so renaming or resetting that layer can invalidate it.
  return IsValidLayer(layer) ? std::string_view(Names()[static_cast<std::size_t>(layer)]) : std::string_view();
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
  if (!IsValidLayer(layer)) {
    Debug::Logf(Debug::Level::Error, "layer ", layer, " is out of range 0..", kLayerCount - 1, "; name '", name,
                "' ignored");
    return;
  }
  Names()[static_cast<std::size_t>(layer)] = name;
}

void LayerMask::ResetNames() {
  auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (i != kDefaultLayer && i != kIgnoreRaycastLayer) names[static_cast<std::size_t>(i)].clear();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      Debug::Logf(Debug::Level::Warning, "layer mask: no layer is named '", name, "'");
      continue;
    }
    // "Default" and "Ignore Raycast" give 1 | 4 = 5; a repeated name changes nothing.
    mask |= MaskOf(layer);
  }
  return mask;
}
