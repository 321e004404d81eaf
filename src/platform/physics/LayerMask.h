#pragma once

#include <initializer_list>
#include <string_view>

// The 32 object layers and their names. A layer mask has bit n set for layer n.
//
// The engine names only its own layers: 0 "Default" and 2 "Ignore Raycast" (left out of the
// default ray mask). The game names the rest once at start with SetLayerName.
class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int kDefaultLayer = 0;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kEverything = ~0;

  // The layer with that name, or -1.
  static int NameToLayer(std::string_view name);
  // The name of a layer; empty when it has none or the index is out of range.
  static std::string_view LayerToName(int layer);
  // Names a layer (an empty name clears it). Out-of-range layers are logged and ignored.
  static void SetLayerName(int layer, std::string_view name);
  // Forgets the game's names, keeping the engine's.
  static void ResetNames();
  // The mask of the named layers; unknown names are logged and add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  static constexpr int MaskOf(int layer) {
    return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << layer) : 0;
  }
  static constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
};
