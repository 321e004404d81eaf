#include "services/TemplateKinds.h"

#include "platform/assets/TemplateCatalogue.h"
#include "platform/object/GameObject.h"
#include "squad/PlayerUnitBuilder.h"
#include "squad/UnitsCanvasScript.h"
#include "weapons/BulletBuilder.h"
#include "weapons/GrenadeBuilder.h"

namespace {

// A squad formation place: a bare transform the squad controller positions.
GameObject* BuildUnitPlace(const TemplateReader&) { return GameObject::Create("UnitPlace", false); }

}  // namespace

void TemplateKinds::RegisterAll() {
  TemplateCatalogue::RegisterKind("UnitPlace", &BuildUnitPlace);
  TemplateCatalogue::RegisterKind("PlayerUnit", &PlayerUnitBuilder::Build, &PlayerUnitBuilder::Check);
  TemplateCatalogue::RegisterKind("Bullet", &BulletBuilder::Build, &BulletBuilder::Check);
  TemplateCatalogue::RegisterKind("Grenade", &GrenadeBuilder::Build, &GrenadeBuilder::Check);
  TemplateCatalogue::RegisterKind("UnitCanvas", &UnitsCanvasScript::BuildTemplate, &UnitsCanvasScript::CheckTemplate);
}
