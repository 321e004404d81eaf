// A level layout of any bytes, built as the game builds one: its fields read and checked, its
// navigation mesh built with the blocks carved in, every point checked on it; a layout the
// builder accepts is then switched on, which builds the mesh the game walks on.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "FuzzChecks.h"
#include "core/Layers.h"
#include "level/LevelGeometry.h"
#include "level/LevelLayoutBuilder.h"
#include "platform/assets/DataProblems.h"
#include "platform/assets/TemplateReader.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietBoundedLog();
  Layers::Register();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::json layout = nlohmann::json::parse(data, data + size, nullptr, false);
  if (layout.is_discarded()) return 0;
  Engine engine;
  DataProblems problems;
  const TemplateReader reader(layout, "Levels/Fuzz.json", &problems);
  GameObject* level = LevelLayoutBuilder::Build(reader);
  fuzz::Require((level != nullptr) == problems.empty(), "a layout is built exactly when it has no problem");
  if (level) {
    level->SetActive(true);
    const LevelGeometry* geometry = level->GetComponentInChildren<LevelGeometry>(true);
    fuzz::Require(geometry != nullptr, "a built layout has its walkable geometry");
    fuzz::Require(geometry->LastBuild().ok(), "the mesh of an accepted layout builds when it is switched on");
  }
  problems.LogAll();
  return 0;
}
