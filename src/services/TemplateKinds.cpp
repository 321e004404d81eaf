/*
 * Connects the name of each template kind to the function that builds its object and, where there
 * is one, the function that checks its data. The functions are only handed over here and not
 * called.
 */
#include "services/TemplateKinds.h"

#include "enemies/EnemyUnitBuilder.h"
#include "level_objects/DroppedItemBuilder.h"
#include "level_objects/EffectBuilder.h"
#include "level_objects/LevelLayoutBuilder.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/object/GameObject.h"
#include "squad/PlayerUnitBuilder.h"
#include "squad/UnitsCanvasScript.h"
#include "weapons/BulletBuilder.h"
#include "weapons/GrenadeBuilder.h"
#include "ui_level/SplashTextBuilder.h"

namespace {

// A squad formation place: a bare transform the squad controller positions.
GameObject* BuildUnitPlace(const TemplateReader&) { return GameObject::Create("UnitPlace", false); }

}  // namespace

// A new kind needs a line here and a builder that takes a TemplateReader and returns a GameObject
// pointer. The name strings have to match the ones used in template data, so renaming a kind means
// changing its templates too.
void TemplateKinds::RegisterAll() {
  // Registered without a check, because its builder ignores the template's data.
  TemplateCatalogue::RegisterKind("UnitPlace", &BuildUnitPlace);
  TemplateCatalogue::RegisterKind("PlayerUnit", &PlayerUnitBuilder::Build, &PlayerUnitBuilder::Check);
  TemplateCatalogue::RegisterKind("Bullet", &BulletBuilder::Build, &BulletBuilder::Check);
  TemplateCatalogue::RegisterKind("Grenade", &GrenadeBuilder::Build, &GrenadeBuilder::Check);
  TemplateCatalogue::RegisterKind("UnitCanvas", &UnitsCanvasScript::BuildTemplate, &UnitsCanvasScript::CheckTemplate);
  TemplateCatalogue::RegisterKind("Level", &LevelLayoutBuilder::Build, &LevelLayoutBuilder::Check);
  TemplateCatalogue::RegisterKind("EnemyUnit", &EnemyUnitBuilder::Build, &EnemyUnitBuilder::Check);
  TemplateCatalogue::RegisterKind("DroppedItem", &DroppedItemBuilder::Build, &DroppedItemBuilder::Check);
  TemplateCatalogue::RegisterKind("Effect", &EffectBuilder::Build, &EffectBuilder::Check);
  TemplateCatalogue::RegisterKind("SplashText", &SplashTextBuilder::Build, &SplashTextBuilder::Check);
}
