#include "level/TemplateKinds.h"

#include "enemies/EnemyUnitBuilder.h"
#include "level/LevelLayoutBuilder.h"
#include "level_objects/DroppedItemBuilder.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/object/GameObject.h"
#include "services/AssetsManager.h"
#include "services/EffectBuilder.h"
#include "services/SplashTextBuilder.h"
#include "squad/PlayerUnitBuilder.h"
#include "squad/UnitsCanvasScript.h"
#include "weapons/BulletBuilder.h"
#include "weapons/DroneSawBuilder.h"
#include "weapons/DroneShooterBuilder.h"
#include "weapons/ForceBarrierBuilder.h"
#include "weapons/GrenadeBuilder.h"

namespace {

// Kinds the game's data names whose classes this build does not have yet: survivors, vehicles,
// the evacuation zone, containers' canvases, the merge grid's texts and the lobby's and
// tutorial's panels. The data checker lists their files instead of failing on them.
constexpr const char* kKindsWithoutBuilder[] = {
    "FreePlayerUnit",      "FreeUnitCanvas",       "Transport",    "DestroyedTransport", "TransportCanvas",
    "EvacuationPoint",     "LootableObjectCanvas", "BlockText",    "UIBlockText",        "PlayerUnitInLobby",
    "AdditionalInfoPanel", "NewUnitWasOpenPanel",  "TutorialPanel"};

// A squad formation place: a bare transform the squad controller positions.
GameObject* BuildUnitPlace(const TemplateReader&) { return GameObject::Create("UnitPlace", false); }

}  // namespace

void TemplateKinds::RegisterAll() {
  TemplateCatalogue::RegisterKind("UnitPlace", &BuildUnitPlace);
  TemplateCatalogue::RegisterKind("PlayerUnit", &PlayerUnitBuilder::Build, &PlayerUnitBuilder::Check);
  TemplateCatalogue::RegisterKind("Bullet", &BulletBuilder::Build, &BulletBuilder::Check);
  TemplateCatalogue::RegisterKind("Grenade", &GrenadeBuilder::Build, &GrenadeBuilder::Check);
  TemplateCatalogue::RegisterKind("SawDrone", &DroneSawBuilder::Build, &DroneSawBuilder::Check);
  TemplateCatalogue::RegisterKind("ShooterDrone", &DroneShooterBuilder::Build, &DroneShooterBuilder::Check);
  TemplateCatalogue::RegisterKind("ForceBarrier", &ForceBarrierBuilder::Build, &ForceBarrierBuilder::Check);
  TemplateCatalogue::RegisterKind("UnitCanvas", &UnitsCanvasScript::BuildTemplate, &UnitsCanvasScript::CheckTemplate);
  TemplateCatalogue::RegisterKind("Level", &LevelLayoutBuilder::Build, &LevelLayoutBuilder::Check);
  TemplateCatalogue::RegisterKind("EnemyUnit", &EnemyUnitBuilder::Build, &EnemyUnitBuilder::Check);
  TemplateCatalogue::RegisterKind("DroppedItem", &DroppedItemBuilder::Build, &DroppedItemBuilder::Check);
  TemplateCatalogue::RegisterKind("Effect", &EffectBuilder::Build, &EffectBuilder::Check);
  TemplateCatalogue::RegisterKind("SplashText", &SplashTextBuilder::Build, &SplashTextBuilder::Check);
  TemplateCatalogue::RegisterKind("Material", nullptr, &AssetsManager::CheckMaterial);
  for (const char* kind : kKindsWithoutBuilder) TemplateCatalogue::DeclareKindWithoutBuilder(kind);
}
