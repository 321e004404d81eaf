#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/assets/DataProblems.h"
#include "platform/assets/TemplateReader.h"
#include "platform/core/Callback.h"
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

  // The assets folder: ./assets until the program sets its own.
  static void SetAssetsRoot(const std::filesystem::path& root);
  static const std::filesystem::path& AssetsRoot();
  // The file of a resource path; empty for a path that is absolute or climbs out with "..".
  static std::filesystem::path FileFor(std::string_view resourcePath);

  // A kind with a builder makes objects; a kind with only a checker is plain data read through
  // Read (a material, say).
  static void RegisterKind(std::string_view kind, Builder builder, Checker checker = nullptr);
  static bool HasKind(std::string_view kind);
  // A kind the game's data uses whose code is not part of this build: its files are found and
  // named by the checker, but not checked, and instantiating one still yields no object.
  static void DeclareKindWithoutBuilder(std::string_view kind);
  static bool IsDeclaredWithoutBuilder(std::string_view kind);

  // Hands the template's fields to `read` (problems logged once per file); false when the file is
  // missing or malformed.
  static bool Read(std::string_view resourcePath, Callback<void(const TemplateReader&)> read);

  // The kind named by the template at a resource path, or "" if it has none.
  static std::string KindOf(std::string_view resourcePath);
  // Reads and checks one template (file, JSON, kind, and the kind's own checks). A kind declared
  // without a builder is not a problem: `unchecked` (when given) is set instead.
  static DataProblems Check(std::string_view resourcePath, bool* unchecked = nullptr);
  static GameObject* Instantiate(std::string_view resourcePath, Vector3 position, Quaternion rotation);
  // Forgets parsed files (tests that rewrite them).
  static void ClearCache();
};
