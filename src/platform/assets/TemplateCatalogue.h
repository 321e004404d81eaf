#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/assets/DataProblems.h"
#include "platform/assets/TemplateReader.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class GameObject;

// Templates by resource path: "Bullets/Bullet_Pistol" is the JSON file
// <assets>/templates/Bullets/Bullet_Pistol.json. Each file names its "kind"; each kind has one
// registered builder (code that assembles the object and its behaviours from the file's fields).
// A file is read and parsed once per run. A missing or malformed file, or a kind without a
// builder, is one clear logged error and "no template" (nullptr), never a crash.
class TemplateCatalogue {
 public:
  // Builds the object INACTIVE (GameObject::Create(name, false)); the catalogue places and then
  // activates it, so its behaviours wake with every field already set.
  using Builder = GameObject* (*)(const TemplateReader& data);
  // Checks what a builder would read without building (the data checker runs these).
  using Checker = void (*)(const TemplateReader& data);

  static void SetAssetsRoot(const std::filesystem::path& root);
  static const std::filesystem::path& AssetsRoot();
  // The file of a resource path; empty for a path that is absolute or climbs out with "..".
  static std::filesystem::path FileFor(std::string_view resourcePath);

  static void RegisterKind(std::string_view kind, Builder builder, Checker checker = nullptr);
  static bool HasKind(std::string_view kind);

  // The kind named by the template at a resource path, or "" if it has none.
  static std::string KindOf(std::string_view resourcePath);
  // Reads and checks one template (file, JSON, kind, and the kind's own checks).
  static DataProblems Check(std::string_view resourcePath);
  static GameObject* Instantiate(std::string_view resourcePath, Vector3 position, Quaternion rotation);
  // Forgets parsed files (tests that rewrite them).
  static void ClearCache();
};
