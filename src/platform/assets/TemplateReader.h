#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/DataProblems.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

// Reads the designer-set fields of one JSON object with their types and ranges checked. A field
// that is absent takes its default silently unless it is required; a field of the wrong type or
// out of range is reported (file, dotted field path, reason) and replaced by the default.
class TemplateReader {
 public:
  TemplateReader(const nlohmann::json& object, std::string file, DataProblems* problems, std::string path = {});

  bool Has(std::string_view field) const;
  const std::string& file() const { return _file; }
  DataProblems* problems() const { return _problems; }

  // Marks the next read as required: an absent field is then a problem too.
  const TemplateReader& Required() const;

  // Compared with its bounds as the float the game holds, so a bound is accepted as written.
  float Float(std::string_view field, float defaultValue, float min = -1e30f, float max = 1e30f) const;
  int Int(std::string_view field, int defaultValue, int min = -2147483647, int max = 2147483647) const;
  bool Bool(std::string_view field, bool defaultValue) const;
  std::string String(std::string_view field, std::string_view defaultValue = {}) const;
  Vector2 Vec2(std::string_view field, Vector2 defaultValue) const;
  Vector3 Vec3(std::string_view field, Vector3 defaultValue) const;
  // [r, g, b] or [r, g, b, a] with channels 0..1, or a "#rrggbb" / "#rrggbbaa" text.
  Color Colour(std::string_view field, Color defaultValue) const;
  // One of the given names; its index, or the default index when absent or unknown.
  int Choice(std::string_view field, std::initializer_list<std::string_view> names, int defaultIndex) const;

  // Nested object and arrays of objects or numbers.
  bool HasObject(std::string_view field) const;
  TemplateReader Object(std::string_view field) const;
  int ArraySize(std::string_view field) const;
  TemplateReader Element(std::string_view field, int index) const;
  float FloatAt(std::string_view field, int index, float defaultValue) const;
  std::string StringAt(std::string_view field, int index) const;

  // Reports every field that is not one of `known`: a misspelt optional field would otherwise
  // pass unnoticed and take its default.
  void CheckKnownFields(std::initializer_list<std::string_view> known) const;

  void Problem(std::string_view field, std::string_view reason) const;
  std::string FieldPath(std::string_view field) const;

 private:
  const nlohmann::json* Find(std::string_view field) const;
  bool CheckPresent(std::string_view field, const nlohmann::json* value) const;

  const nlohmann::json* _object;
  std::string _file;
  DataProblems* _problems;
  std::string _path;
  mutable bool _nextRequired = false;
};
