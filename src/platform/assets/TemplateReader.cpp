/*
 * Gives typed access to one JSON object, replacing absent or unusable fields with defaults and
 * recording problems in a list owned elsewhere. The getters for named fields run Find, then
 * CheckPresent, then their own type and range tests. Object and Element return readers for nested
 * values that share the file name and problem list and extend the path, so a deep problem reads
 * like "a.b[2].c". A reader points at the JSON rather than copying it, so the document must
 * outlive it.
 */
#include "platform/assets/TemplateReader.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

namespace {
// Stands in where there is no usable object, so nested reads find nothing and return defaults. It
// is static because readers keep its address.
const nlohmann::json& EmptyObject() {
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}

// A JSON number as a float; false when it is past the range of float (1e300 cannot be one).
bool AsFloat(const nlohmann::json& number, float* out) {
  const double d = number.get<double>();
  // The range is tested as a double because casting a value beyond float's range is undefined
  // behaviour.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  *out = static_cast<float>(d);
  return true;
}

// Takes "#rrggbb" or "#rrggbbaa", with alpha 255 when left out: "#ff8000" gives 255, 128, 0, 255.
// `out` is written only once all channels have parsed.
bool ParseHexColour(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  auto byte = [&](std::size_t at, int& v) {
    char buf[3] = {s[at], s[at + 1], 0};
    char* end = nullptr;
    long x = std::strtol(buf, &end, 16);
    // strtol stops at the first character it cannot use: for "1g" it stops after one, so the pair
    // is refused.
    if (end != buf + 2) return false;
    v = static_cast<int>(x);
    return true;
  };
  int r, g, b, a = 255;
  if (!byte(1, r) || !byte(3, g) || !byte(5, b)) return false;
  if (s.size() == 9 && !byte(7, a)) return false;
  out = Color::FromBytes(r, g, b, a);
  return true;
}
}  // namespace

// A value that is not an object reads as an empty one without a report; Object and Element report
// it themselves. With null `problems`, nothing is recorded.
TemplateReader::TemplateReader(const nlohmann::json& object, std::string file, DataProblems* problems, std::string path)
    : _object(object.is_object() ? &object : &EmptyObject()),
      _file(std::move(file)),
      _problems(problems),
      _path(std::move(path)) {}

std::string TemplateReader::FieldPath(std::string_view field) const {
  return _path.empty() ? std::string(field) : _path + "." + std::string(field);
}

void TemplateReader::Problem(std::string_view field, std::string_view reason) const {
  if (_problems) _problems->Add(_file, FieldPath(field), reason);
}

const nlohmann::json* TemplateReader::Find(std::string_view field) const {
  auto it = _object->find(field);
  return it == _object->end() ? nullptr : &*it;
}

bool TemplateReader::Has(std::string_view field) const { return Find(field) != nullptr; }

// Arms a one-shot flag for the next getter, as in Required().Float(...). Has, HasObject, Element,
// FloatAt and StringAt neither honour nor clear it, so a call to one of them in between leaves it
// armed for a later field.
const TemplateReader& TemplateReader::Required() const {
  _nextRequired = true;
  return *this;
}

bool TemplateReader::CheckPresent(std::string_view field, const nlohmann::json* value) const {
  bool required = _nextRequired;
  // Cleared before the presence test, so a field that is present uses up the flag too and the next
  // optional field is not taken as required. A JSON null counts as present and then fails the
  // getter's type test.
  _nextRequired = false;
  if (value) return true;
  if (required) Problem(field, "required field is missing");
  return false;
}

float TemplateReader::Float(std::string_view field, float defaultValue, float min, float max) const {
  const nlohmann::json* v = Find(field);
  if (!CheckPresent(field, v)) return defaultValue;
  if (!v->is_number()) {
    Problem(field, "expected a number");
    return defaultValue;
  }
  // The value is compared as the float the game will hold, in the precision of the bounds: a
  // bound written 0.1 is the float nearest 0.1, and so is the file's 0.1.
  const double d = v->get<double>();
  const bool fitsFloat = std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
  // The 0 only avoids an invalid cast; the next test rejects the value through fitsFloat, even
  // when 0 lies within the bounds.
  const float value = fitsFloat ? static_cast<float>(d) : 0.0f;
  if (!fitsFloat || value < min || value > max) {
    Problem(field,
            "value " + v->dump() + " is out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    return defaultValue;
  }
  return value;
}

int TemplateReader::Int(std::string_view field, int defaultValue, int min, int max) const {
  const nlohmann::json* v = Find(field);
  if (!CheckPresent(field, v)) return defaultValue;
  // This refuses 3.0 as well as 3.5, because the parser stores any number with a fraction part as
  // floating point.
  if (!v->is_number_integer()) {
    Problem(field, "expected an integer");
    return defaultValue;
  }
  // Integers above the range of long long arrive unsigned; they are out of range as written.
  const bool fitsLongLong = !v->is_number_unsigned() || v->get<unsigned long long>() <= LLONG_MAX;
  const long long x = fitsLongLong ? v->get<long long>() : 0;
  // Comparing as long long means 3000000000 is refused here instead of being changed by the final
  // cast to int.
  if (!fitsLongLong || x < min || x > max) {
    Problem(field,
            "value " + v->dump() + " is out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    return defaultValue;
  }
  return static_cast<int>(x);
}

bool TemplateReader::Bool(std::string_view field, bool defaultValue) const {
  const nlohmann::json* v = Find(field);
  if (!CheckPresent(field, v)) return defaultValue;
  if (!v->is_boolean()) {
    Problem(field, "expected true or false");
    return defaultValue;
  }
  return v->get<bool>();
}

std::string TemplateReader::String(std::string_view field, std::string_view defaultValue) const {
  const nlohmann::json* v = Find(field);
  if (!CheckPresent(field, v)) return std::string(defaultValue);
  if (!v->is_string()) {
    Problem(field, "expected a text");
    return std::string(defaultValue);
  }
  return v->get<std::string>();
}

Vector2 TemplateReader::Vec2(std::string_view field, Vector2 defaultValue) const {
  const nlohmann::json* v = Find(field);
  if (!CheckPresent(field, v)) return defaultValue;
  Vector2 r;
  if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
    Problem(field, "expected [x, y]");
    return defaultValue;
  }
  // A failure on y leaves r half filled, so the default is returned whole and never mixed with
  // file values.
  if (!AsFloat((*v)[0], &r.x) || !AsFloat((*v)[1], &r.y)) {
    Problem(field, "expected finite numbers");
    return defaultValue;
  }
  return r;
}

Vector3 TemplateReader::Vec3(std::string_view field, Vector3 defaultValue) const {
  const nlohmann::json* v = Find(field);
  if (!CheckPresent(field, v)) return defaultValue;
  if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() || !(*v)[2].is_number()) {
    Problem(field, "expected [x, y, z]");
    return defaultValue;
  }
  Vector3 r;
  if (!AsFloat((*v)[0], &r.x) || !AsFloat((*v)[1], &r.y) || !AsFloat((*v)[2], &r.z)) {
    Problem(field, "expected finite numbers");
    return defaultValue;
  }
  return r;
}

// Accepts hex text or three or four channels. Hex text that does not parse is not an array either,
// so it falls through to the general message at the end.
Color TemplateReader::Colour(std::string_view field, Color defaultValue) const {
  const nlohmann::json* v = Find(field);
  if (!CheckPresent(field, v)) return defaultValue;
  Color c;
  if (v->is_string() && ParseHexColour(v->get<std::string>(), c)) return c;
  if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
    // Alpha starts at 1, so a list of three channels gives an opaque colour.
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v->size(); ++i) {
      if (!(*v)[i].is_number()) {
        Problem(field, "expected colour channels as numbers");
        return defaultValue;
      }
      // ch[i] is compared only after AsFloat has filled it. Channels on a 0 to 255 scale, such as
      // [255, 128, 0], are refused.
      if (!AsFloat((*v)[i], &ch[i]) || ch[i] < 0.0f || ch[i] > 1.0f) {
        Problem(field, "colour channels must lie in [0, 1]");
        return defaultValue;
      }
    }
    return {ch[0], ch[1], ch[2], ch[3]};
  }
  Problem(field, "expected a colour: [r, g, b(, a)] or \"#rrggbb\"");
  return defaultValue;
}

// Returns the position of the matching name, so the order of `names` must agree with what the
// caller does with the index. The match is exact: with names "a" and "b", the text "b" gives 1 and
// "B" gives the default.
int TemplateReader::Choice(std::string_view field, std::initializer_list<std::string_view> names,
                           int defaultIndex) const {
  const nlohmann::json* v = Find(field);
  if (!CheckPresent(field, v)) return defaultIndex;
  if (!v->is_string()) {
    Problem(field, "expected a name");
    return defaultIndex;
  }
  std::string s = v->get<std::string>();
  int i = 0;
  for (std::string_view n : names) {
    if (n == s) return i;
    ++i;
  }
  std::string known;
  for (std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
  Problem(field, "unknown value \"" + Debug::Excerpt(s) + "\" (known: " + known + ")");
  return defaultIndex;
}

bool TemplateReader::HasObject(std::string_view field) const {
  const nlohmann::json* v = Find(field);
  return v && v->is_object();
}

TemplateReader TemplateReader::Object(std::string_view field) const {
  const nlohmann::json* v = Find(field);
  // The empty reader still carries the nested path, so a required field inside an absent "body" is
  // reported as, say, "body.size".
  if (!CheckPresent(field, v)) return TemplateReader(EmptyObject(), _file, _problems, FieldPath(field));
  if (!v->is_object()) Problem(field, "expected an object");
  return TemplateReader(v->is_object() ? *v : EmptyObject(), _file, _problems, FieldPath(field));
}

// An absent list and an empty one both give 0, so a loop up to this count does nothing for either.
int TemplateReader::ArraySize(std::string_view field) const {
  const nlohmann::json* v = Find(field);
  if (!CheckPresent(field, v)) return 0;
  if (!v->is_array()) {
    Problem(field, "expected a list");
    return 0;
  }
  return static_cast<int>(v->size());
}

// A missing list or an index outside it gives an empty reader and no problem; a field that is not
// a list is reported by ArraySize.
TemplateReader TemplateReader::Element(std::string_view field, int index) const {
  std::string path = FieldPath(field) + "[" + std::to_string(index) + "]";
  const nlohmann::json* v = Find(field);
  if (!v || !v->is_array() || index < 0 || static_cast<std::size_t>(index) >= v->size()) {
    return TemplateReader(EmptyObject(), _file, _problems, path);
  }
  const nlohmann::json& e = (*v)[static_cast<std::size_t>(index)];
  // Adds to the list directly because `path` is already complete; Problem would put the prefix in
  // front a second time.
  if (!e.is_object() && _problems) _problems->Add(_file, path, "expected an object");
  return TemplateReader(e, _file, _problems, path);
}

// A missing list or index quietly gives the default; only an element that exists but is not a
// number, or exceeds float's range, is reported.
float TemplateReader::FloatAt(std::string_view field, int index, float defaultValue) const {
  const nlohmann::json* v = Find(field);
  if (!v || !v->is_array() || index < 0 || static_cast<std::size_t>(index) >= v->size()) return defaultValue;
  const nlohmann::json& e = (*v)[static_cast<std::size_t>(index)];
  float value = defaultValue;
  if (!e.is_number() || !AsFloat(e, &value)) {
    if (_problems) _problems->Add(_file, FieldPath(field) + "[" + std::to_string(index) + "]", "expected a number");
    return defaultValue;
  }
  return value;
}

// Absent and wrongly typed elements both return an empty text, the same as an element that is "",
// so only the recorded problem tells a wrong type apart.
std::string TemplateReader::StringAt(std::string_view field, int index) const {
  const nlohmann::json* v = Find(field);
  if (!v || !v->is_array() || index < 0 || static_cast<std::size_t>(index) >= v->size()) return {};
  const nlohmann::json& e = (*v)[static_cast<std::size_t>(index)];
  if (!e.is_string()) {
    if (_problems) _problems->Add(_file, FieldPath(field) + "[" + std::to_string(index) + "]", "expected a text");
    return {};
  }
  return e.get<std::string>();
}

// Exposes misspelt optional fields, which the getters would treat as absent and silently replace
// with defaults. It covers this object's own keys; each nested object needs a call on its own
// reader.
void TemplateReader::CheckKnownFields(std::initializer_list<std::string_view> known) const {
  for (auto it = _object->begin(); it != _object->end(); ++it) {
    bool isKnown = false;
    for (std::string_view name : known) isKnown = isKnown || it.key() == name;
    // A field named "" is shown as such, so that the report still names it.
    if (!isKnown) Problem(it.key().empty() ? "\"\"" : Debug::Excerpt(it.key()), "unknown field");
  }
}
