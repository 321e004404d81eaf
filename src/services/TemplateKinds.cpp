#include "services/TemplateKinds.h"

#include "level_objects/LevelLayoutBuilder.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/object/GameObject.h"

namespace {

// A squad formation place: a bare transform the squad controller positions.
GameObject* BuildUnitPlace(const TemplateReader&) { return GameObject::Create("UnitPlace", false); }

}  // namespace

void TemplateKinds::RegisterAll() {
  TemplateCatalogue::RegisterKind("UnitPlace", &BuildUnitPlace);
  TemplateCatalogue::RegisterKind("Level", &LevelLayoutBuilder::Build, &LevelLayoutBuilder::Check);
}
