// A template file of any bytes, read and checked as the data checker does: its file, its JSON,
// its kind and that kind's own checks.
#include <cstdint>

#include "FuzzChecks.h"
#include "ScratchFolder.h"
#include "core/Layers.h"
#include "level/TemplateKinds.h"
#include "platform/assets/DataProblems.h"
#include "platform/assets/TemplateCatalogue.h"

namespace {

constexpr const char* kResourcePath = "Fuzz/Input";

fuzz::ScratchFolder& Assets() {
  static fuzz::ScratchFolder assets;
  return assets;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietBoundedLog();
  Layers::Register();
  TemplateKinds::RegisterAll();
  TemplateCatalogue::SetAssetsRoot(Assets().path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Assets().Write(TemplateCatalogue::FileFor(kResourcePath).lexically_relative(Assets().path()), fuzz::Text(data, size));
  TemplateCatalogue::ClearCache();
  const DataProblems problems = TemplateCatalogue::Check(kResourcePath);
  for (const DataProblem& problem : problems.all())
    fuzz::Require(!problem.file.empty() && !problem.field.empty() && !problem.reason.empty(),
                  "a problem names its file, its field and its reason");
  problems.LogAll();
  TemplateCatalogue::ClearCache();
  return 0;
}
