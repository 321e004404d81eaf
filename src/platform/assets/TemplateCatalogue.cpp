/*
 * Resolves a resource path to a JSON file, parses it into a cache and hands its fields to a
 * callback, or to the checker or builder registered for its kind. Read, Check, KindOf and
 * Instantiate all start with Load, which caches failures as well as successes. Read and
 * Instantiate share one logging flag per cached file, so the first of them to run logs its
 * problems; Check returns problems and leaves the flag alone. A kind must be registered before its
 * templates are checked or instantiated.
 */
#include "platform/assets/TemplateCatalogue.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/object/GameObject.h"

namespace {

struct KindEntry {
  TemplateCatalogue::Builder builder = nullptr;
  TemplateCatalogue::Checker checker = nullptr;
};

struct LoadedTemplate {
  bool ok = false;
  bool problemsLogged = false;
  std::string file;
  nlohmann::json data;
  std::string kind;
  DataProblems problems;  // problems of the file itself (missing, not JSON, no kind)
};

std::filesystem::path& Root() {
  static std::filesystem::path root = "assets";
  return root;
}

// Built on first use, so kinds can be registered during static initialisation of other files.
// std::less<> allows lookup by string_view without making a string.
std::map<std::string, KindEntry, std::less<>>& Kinds() {
  static std::map<std::string, KindEntry, std::less<>> kinds;
  return kinds;
}

std::set<std::string, std::less<>>& DeclaredKinds() {
  static std::set<std::string, std::less<>> kinds;
  return kinds;
}

std::map<std::string, LoadedTemplate, std::less<>>& Cache() {
  static std::map<std::string, LoadedTemplate, std::less<>> cache;
  return cache;
}

LoadedTemplate& Load(std::string_view resourcePath) {
  auto& cache = Cache();
  auto it = cache.find(resourcePath);
  if (it != cache.end()) return it->second;
  // The entry is inserted before any test, so a failed load is remembered with ok still false and
  // not retried until ClearCache. Map references survive later insertions, so a builder may load
  // further templates while this one is in use.
  LoadedTemplate& t = cache[std::string(resourcePath)];
  std::filesystem::path file = TemplateCatalogue::FileFor(resourcePath);
  t.file = file.empty() ? std::string(resourcePath) : file.string();
  if (file.empty()) {
    t.problems.Add(resourcePath, "path", "resource path must be relative and stay inside the templates folder");
    return t;
  }
  // Only a regular file is read: opening a FIFO or a device would block or never end.
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::status(file, error).type();
  // not_found is let through so that the failed open below reports it as a missing file.
  if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found) {
    t.problems.Add(t.file, "file", "not a regular file (a folder, FIFO, device or socket); it is not read");
    return t;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    t.problems.Add(t.file, "file", "no template file at this path");
    return t;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, malformed text yields a discarded value instead of throwing.
  t.data = nlohmann::json::parse(text.str(), nullptr, false);
  if (t.data.is_discarded()) {
    t.problems.Add(t.file, "file", "not valid JSON");
    return t;
  }
  if (!t.data.is_object()) {
    t.problems.Add(t.file, "file", "expected a JSON object");
    return t;
  }
  auto kind = t.data.find("kind");
  if (kind == t.data.end() || !kind->is_string()) {
    t.problems.Add(t.file, "kind", "required text field is missing");
    return t;
  }
  t.kind = kind->get<std::string>();
  t.ok = true;
  return t;
}

}  // namespace

void TemplateCatalogue::SetAssetsRoot(const std::filesystem::path& root) {
  Root() = root;
  // Cache keys do not include the root, so entries from the previous folder would otherwise still
  // be served.
  ClearCache();
}

const std::filesystem::path& TemplateCatalogue::AssetsRoot() { return Root(); }

std::filesystem::path TemplateCatalogue::FileFor(std::string_view resourcePath) {
  std::filesystem::path rel{std::string(resourcePath)};
  // has_root_name also refuses a Windows path such as "C:x", which is not absolute but could
  // replace the root when joined.
  if (resourcePath.empty() || rel.is_absolute() || rel.has_root_name()) return {};
  for (const auto& part : rel)
    if (part == "..") return {};
  // The suffix is appended as text so that a dot in the name survives: "A/b.1" becomes
  // "A/b.1.json".
  return Root() / "templates" / (std::string(resourcePath) + ".json");
}

void TemplateCatalogue::RegisterKind(std::string_view kind, Builder builder, Checker checker) {
  Kinds()[std::string(kind)] = {builder, checker};
}

bool TemplateCatalogue::HasKind(std::string_view kind) { return Kinds().find(kind) != Kinds().end(); }

void TemplateCatalogue::DeclareKindWithoutBuilder(std::string_view kind) { DeclaredKinds().emplace(kind); }

// A registration overrides a declaration, whichever of the two came first.
bool TemplateCatalogue::IsDeclaredWithoutBuilder(std::string_view kind) {
  return !HasKind(kind) && DeclaredKinds().find(kind) != DeclaredKinds().end();
}

bool TemplateCatalogue::Read(std::string_view resourcePath, Callback<void(const TemplateReader&)> read) {
  LoadedTemplate& t = Load(resourcePath);
  if (!t.ok) {
    if (!t.problemsLogged) {
      t.problemsLogged = true;
      t.problems.LogAll();
    }
    return false;
  }
  DataProblems problems;
  TemplateReader reader(t.data, t.file, &problems);
  // The callback runs on every call; only the logging is limited to once per file.
  read(reader);
  if (!t.problemsLogged) {
    t.problemsLogged = true;
    problems.LogAll();
  }
  return true;
}

std::string TemplateCatalogue::KindOf(std::string_view resourcePath) { return Load(resourcePath).kind; }

DataProblems TemplateCatalogue::Check(std::string_view resourcePath, bool* unchecked) {
  LoadedTemplate& t = Load(resourcePath);
  // Working on a copy keeps the checker's findings out of the cached entry, so repeated checks do
  // not pile up duplicates.
  DataProblems problems = t.problems;
  if (unchecked) *unchecked = false;
  if (!t.ok) return problems;
  auto kind = Kinds().find(t.kind);
  if (kind == Kinds().end() && IsDeclaredWithoutBuilder(t.kind)) {
    if (unchecked) *unchecked = true;
    return problems;
  }
  if (kind == Kinds().end()) {
    problems.Add(t.file, "kind", "no builder for kind \"" + Debug::Excerpt(t.kind) + "\"");
    return problems;
  }
  TemplateReader reader(t.data, t.file, &problems);
  if (kind->second.checker) kind->second.checker(reader);
  return problems;
}

GameObject* TemplateCatalogue::Instantiate(std::string_view resourcePath, Vector3 position, Quaternion rotation) {
  LoadedTemplate& t = Load(resourcePath);
  auto kind = t.ok ? Kinds().find(t.kind) : Kinds().end();
  // A kind registered with only a checker also ends here, since it has nothing to build with.
  if (!t.ok || kind == Kinds().end() || !kind->second.builder) {
    if (!t.problemsLogged) {
      t.problemsLogged = true;
      if (!t.ok) {
        t.problems.LogAll();
      } else {
        Debug::Logf(Debug::Level::Error, t.file, ": kind: no builder for kind \"", Debug::Excerpt(t.kind), "\"",
                    IsDeclaredWithoutBuilder(t.kind) ? " in this build" : "");
      }
    }
    return nullptr;
  }
  DataProblems problems;
  TemplateReader reader(t.data, t.file, &problems);
  GameObject* object = kind->second.builder(reader);
  if (!t.problemsLogged) {
    t.problemsLogged = true;
    problems.LogAll();  // bad fields took their defaults; say so once per file
  }
  if (!object) return nullptr;
  object->transform()->SetPositionAndRotation(position, rotation);
  object->SetActive(true);
  return object;
}

// This invalidates every reference Load has returned, so it must not be called from a Read
// callback or a builder, whose caller still uses its entry afterwards.
void TemplateCatalogue::ClearCache() { Cache().clear(); }
