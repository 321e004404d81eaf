/*
 * Turns layout data into an object tree with its gameplay components, gathering problems as it
 * goes instead of stopping at the first. Build and Check both run an Assembly, which reads the
 * sections in turn and puts fallback values in place of bad ones, and then test the result for
 * walkability. Build returns the tree if no problem was added and destroys it otherwise; Check
 * destroys it either way and leaves just the problems. Ground and solid boxes are collected while
 * their objects are made and handed to the LevelGeometry child at the end.
 */
#include "level/LevelLayoutBuilder.h"

#include <cmath>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>

#include "core/GameConstValues.h"
#include "core/Layers.h"
#include "enemies/EnemiesSpawnPointScript.h"
#include "level/LevelGeometry.h"
#include "level/LevelLayoutChecker.h"
#include "level/LevelLook.h"
#include "level/LevelSampleScript.h"
#include "level_objects/DestructionBlockScript.h"
#include "level_objects/LootableObjectScript.h"
#include "platform/assets/TemplateReader.h"
#include "platform/core/Debug.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr float kMaxExtent = 1000.0f;
// The ground's side bounds the navigation mesh's build time (a 200-unit side takes tens of ms).
constexpr float kMaxGroundSide = 400.0f;

// Enumeration names in value order (the reader's choice index is the enum's value).
const std::initializer_list<std::string_view> kStageTypeNames = {"NewUnit", "Transport", "Evacuation"};
const std::initializer_list<std::string_view> kEnemyTypeNames = {
    "None", "BaseZombie", "SmallZombie", "Tank", "FastZombie", "Strongman", "Boss", "Shooter", "BulldemonBoss"};
const std::initializer_list<std::string_view> kWeaponTypeNames = {
    "Melee", "Pistol", "Automat", "Rifle", "Shotgun", "Grenade", "DroneShooter", "Grenade_Shrapnel", "Medic", "Free"};
const std::initializer_list<std::string_view> kItemTypeNames = {"Skull", "Coin", "HealthUp", "Magnet", "Token"};

// ReadNewUnitsTypes refuses the other weapon names even though they are valid enum names. Its
// message spells out these five classes, so change the two together.
bool IsSurvivorClass(WeaponType type) {
  return type == WeaponType::Pistol || type == WeaponType::Shotgun || type == WeaponType::Automat ||
         type == WeaponType::Grenade || type == WeaponType::Rifle;
}

// The catalogue has a zombie template for every type but these two.
bool HasZombieTemplate(EnemyType type) { return type != EnemyType::None && type != EnemyType::Boss; }

// No position in a layout lies farther than this from its origin on any axis (the ground is at most
// 400 wide); a coordinate such as 1e30 would wreck the navigation mesh and the physics.
constexpr float kMaxCoordinate = 1000.0f;

// A point or offset, each coordinate within kMaxCoordinate of the origin.
Vector3 ReadPosition(const TemplateReader& r, std::string_view field, Vector3 fallback, bool required = true) {
  if (required) r.Required();
  const Vector3 position = r.Vec3(field, fallback);
  for (float c : {position.x, position.y, position.z}) {
    // Written as a negated comparison so that NaN, which fails every ordered comparison, is
    // rejected too. One bad coordinate replaces the whole vector with the fallback: (5, 0, 1000.5)
    // does not keep its 5.
    if (!(std::fabs(c) <= kMaxCoordinate)) {
      // The range is spelled out in the text, so it must follow kMaxCoordinate if that changes.
      r.Problem(field, "every coordinate must lie in [-1000, 1000]");
      return fallback;
    }
  }
  return position;
}

// Full extents, each in (0, maxExtent].
Vector3 ReadSize(TemplateReader& r, std::string_view field, float maxExtent = kMaxExtent) {
  const Vector3 fallback{1.0f, 1.0f, 1.0f};
  Vector3 size = r.Required().Vec3(field, fallback);
  for (float s : {size.x, size.y, size.z}) {
    // The negated form catches NaN as well as zero and negative extents. Returning a unit box lets
    // the assembly go on with a usable shape after the problem is recorded. With the ground's
    // limit, 400 passes and 401 does not.
    if (!(s > 0.0f && s <= maxExtent)) {
      r.Problem(field, "every extent must lie in (0, " + std::to_string(static_cast<int>(maxExtent)) + "]");
      return fallback;
    }
  }
  return size;
}

// A list of objects, each read by `read(element, index)`; a required list must not be empty.
template <class Read>
void ForEachElement(TemplateReader& r, std::string_view field, bool required, Read&& read) {
  if (required) r.Required();
  const int count = r.ArraySize(field);
  // The Has test keeps a missing list from being reported as an empty one as well.
  if (required && count == 0 && r.Has(field)) r.Problem(field, "must not be empty");
  for (int i = 0; i < count; ++i) read(r.Element(field, i), i);
}

// Uses the same yaw convention as Child, in degrees about the vertical axis, so a navigation box
// lines up with the object made from the same numbers.
NavMeshBox MakeBox(Vector3 center, Vector3 size, float yaw) {
  NavMeshBox box;
  box.center = center;
  box.size = size;
  box.rotation = Quaternion::Euler(0.0f, yaw, 0.0f);
  return box;
}

}  // namespace

// Reads one layout file and assembles its object, child by child, reporting every problem.
class LevelLayoutBuilder::Assembly {
 public:
  explicit Assembly(const TemplateReader& data) : _data(data) {}

  // Returns an object even when the data is bad, so success has to be judged from the collected
  // problems. The order of the sections matters: ReadNewUnitsTypes counts the stages that
  // ReadStages has stored, and the navigation child comes after everything else.
  GameObject* Run() {
    // A new section has to be added to this list as well as read below, or it counts as an unknown
    // field.
    _data.CheckKnownFields({"kind", "ground", "buildings", "walls", "props", "roads", "spawnPoint", "scenarioStages",
                            "newUnitsTypes", "enemiesSpawnPoints", "transportSpawnPoints", "destructionBlocks",
                            "lootableObjects", "initialDroppedItems", "evacuationPointScale"});
    // The root is created switched off, so the components can be filled in after they are added
    // and before their OnEnable runs; LevelGeometry depends on this for its boxes. A file called
    // harbour.json gives an object named harbour.
    _root = GameObject::Create(std::filesystem::path(_data.file()).stem().string(), false);
    _level = _root->AddComponent<LevelSampleScript>();
    _geometry = NavMeshBuildInput{};

    ReadGround();
    ReadSolids("buildings", "Building", std::nullopt);
    ReadSolids("walls", "Wall", LevelLook::kWall);
    ReadSolids("props", "Prop", LevelLook::kProp);
    ReadRoads();
    _level->_spawnPoint = Point(ReadPosition(_data, "spawnPoint", {}), "SpawnPoint");
    ReadStages();
    ReadNewUnitsTypes();
    ReadSpawnPoints();
    ForEachElement(_data, "transportSpawnPoints", false, [&](TemplateReader e, int i) {
      e.CheckKnownFields({"position"});
      _level->_transportSpawnPoints.push_back(
          Point(ReadPosition(e, "position", {}), "TransportSpawnPoint" + std::to_string(i)));
    });
    ReadBlocks();
    ReadContainers();
    ReadInitialItems();
    _level->_evacuationPointScale = _data.Required().Float("evacuationPointScale", 1.0f, 0.2f, 5.0f);

    // Further children of the root must be made before this one, because the mesh build counts on
    // the blocks' obstacles being enabled ahead of it.
    GameObject* navMesh = Child("NavMesh");
    navMesh->AddComponent<LevelGeometry>()->_walkableGeometry = std::move(_geometry);
    return _root;
  }

 private:
  // Position and yaw are local to the parent, which is the root when none is given. A piece at (1,
  // 0, 0) in an unturned block at (10, 0, 5) therefore stands at (11, 0, 5) in the layout.
  GameObject* Child(const std::string& name, Vector3 position = {}, float yaw = 0.0f, GameObject* parent = nullptr) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent((parent ? parent : _root)->transform(), false);
    child->transform()->SetLocalPosition(position);
    child->transform()->SetLocalRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    return child;
  }

  Transform* Point(Vector3 position, const std::string& name) { return Child(name, position)->transform(); }

  // A box whose object is scaled to the box's size over a unit box collider.
  GameObject* SolidBox(const std::string& name, Vector3 center, Vector3 size, float yaw, int layer) {
    GameObject* box = Child(name, center, yaw);
    box->transform()->SetLocalScale(size);
    box->SetLayer(layer);
    auto* collider = box->AddComponent<BoxCollider>();
    collider->SetIsStatic(true);
    return box;
  }

  void ReadGround() {
    TemplateReader ground = _data.Required().Object("ground");
    ground.CheckKnownFields({"center", "size", "color"});
    // With the fallback centre at y -0.5 and the fallback height of 1, the top face lies at y 0.
    // The walkable box below is computed the same way: centre plus half the height, with no
    // thickness.
    const Vector3 center = ReadPosition(ground, "center", {0.0f, -0.5f, 0.0f});
    const Vector3 size = ReadSize(ground, "size", kMaxGroundSide);
    GameObject* object = SolidBox("Ground", center, size, 0.0f, Layers::Ground);
    LevelLook::Paint(object, PrimitiveType::Box, ground.Colour("color", LevelLook::kGround));
    // Only the top face is walked on; a flat box is cheaper to voxelise than a thick one.
    _geometry.ground.push_back(MakeBox(center + Vector3{0.0f, size.y * 0.5f, 0.0f}, {size.x, 0.0f, size.z}, 0.0f));
  }

  // Buildings without a colour of their own take turns through the facade colours.
  void ReadSolids(std::string_view field, const std::string& name, std::optional<Color> colour) {
    ForEachElement(_data, field, false, [&](TemplateReader e, int i) {
      e.CheckKnownFields({"center", "size", "yaw", "color"});
      const Vector3 center = ReadPosition(e, "center", {});
      const Vector3 size = ReadSize(e, "size");
      const float yaw = e.Float("yaw", 0.0f, -360.0f, 360.0f);
      GameObject* solid = SolidBox(name + std::to_string(i), center, size, yaw, Layers::Building);
      // Walls and props pass through here too, so they share the tag and layer of buildings and
      // are treated alike by code that tests for those.
      solid->SetTag(GameConstValues::Tag_Building);
      LevelLook::Paint(solid, PrimitiveType::Box, e.Colour("color", colour ? *colour : LevelLook::Building(i)));
      // Takes the same centre, size and yaw as the collider, so what blocks a path matches what
      // blocks a body.
      _geometry.solids.push_back(MakeBox(center, size, yaw));
    });
  }

  // Roads are paint alone: they get no collider and add nothing to the navigation geometry, so
  // moving or resizing one does not change where anyone can walk.
  void ReadRoads() {
    ForEachElement(_data, "roads", false, [&](TemplateReader e, int i) {
      e.CheckKnownFields({"center", "size", "yaw", "color"});
      const Vector3 center = ReadPosition(e, "center", {});
      const Vector3 size = ReadSize(e, "size");
      const float yaw = e.Float("yaw", 0.0f, -360.0f, 360.0f);
      GameObject* road = Child("Road" + std::to_string(i), center, yaw);
      road->transform()->SetLocalScale(size);
      LevelLook::Paint(road, PrimitiveType::Box, e.Colour("color", LevelLook::kRoad));
    });
  }

  void ReadStages() {
    ForEachElement(_data, "scenarioStages", true, [&](TemplateReader e, int i) {
      e.CheckKnownFields({"stageType", "point"});
      const auto type = static_cast<ScenarioStageType>(e.Required().Choice("stageType", kStageTypeNames, 0));
      const Vector3 point = ReadPosition(e, "point", {});
      // The index and type make the marker easy to find in the tree, as in ScenarioStage0_NewUnit.
      const std::string name =
          "ScenarioStage" + std::to_string(i) + "_" + std::string(kStageTypeNames.begin()[static_cast<int>(type)]);
      _level->_scenarioStages.push_back({type, Point(point, name)});
    });
    const auto& stages = _level->_scenarioStages;
    // A second pass is needed because the last stage is known just once the whole list is read.
    // NewUnit then Evacuation passes; a lone NewUnit fails the first test, and two Evacuations
    // fail the second at index 0. An empty list skips the loop, having been reported already.
    for (std::size_t i = 0; i < stages.size(); ++i) {
      const bool last = i + 1 == stages.size();
      const bool evacuation = stages[i].StageType == ScenarioStageType::Evacuation;
      const std::string field = "scenarioStages[" + std::to_string(i) + "].stageType";
      if (last && !evacuation) _data.Problem(field, "the last stage must be \"Evacuation\"");
      if (!last && evacuation) _data.Problem(field, "only the last stage may be \"Evacuation\"");
    }
  }

  void ReadNewUnitsTypes() {
    const int count = _data.ArraySize("newUnitsTypes");
    for (int i = 0; i < count; ++i) {
      const std::string field = "newUnitsTypes[" + std::to_string(i) + "]";
      const std::string name = _data.StringAt("newUnitsTypes", i);
      std::optional<WeaponType> type;
      int value = 0;
      // The place in the list is the enum value, so Pistol, the second name, becomes 1. An unknown
      // name leaves the type empty, while Melee is found but then refused as no survivor class;
      // both end in the same message.
      for (std::string_view known : kWeaponTypeNames) {
        if (known == name) type = static_cast<WeaponType>(value);
        ++value;
      }
      if (!type || !IsSurvivorClass(*type)) {
        _data.Problem(field, "\"" + Debug::Excerpt(name) +
                                 "\" is not a survivor class (Pistol, Shotgun, Automat, Grenade, Rifle)");
        continue;
      }
      _level->_newUnitsTypes.push_back(*type);
    }
    int newUnitStages = 0;
    for (const ScenarioStage& stage : _level->_scenarioStages)
      if (stage.StageType == ScenarioStageType::NewUnit) ++newUnitStages;
    // Compares the number of entries written, including refused ones, so a misspelt class is not
    // also reported as a shortage. Three NewUnit stages with two entries are a problem; spare
    // entries are allowed.
    if (count < newUnitStages) {
      _data.Problem("newUnitsTypes", std::to_string(newUnitStages) +
                                         " NewUnit stages need as many survivor classes, found " +
                                         std::to_string(count));
    }
  }

  void ReadSpawnPoints() {
    ForEachElement(_data, "enemiesSpawnPoints", false, [&](TemplateReader e, int i) {
      e.CheckKnownFields({"position", "activationDiameter", "enemyType", "enemiesCount", "spawnPeriodicity",
                          "spawnDuration", "hPMultiplier", "minLeftEnemies"});
      GameObject* object = Child("EnemiesSpawnPoint" + std::to_string(i), ReadPosition(e, "position", {}));
      const float diameter = e.Required().Float("activationDiameter", 20.0f, 2.0f, 200.0f);
      // The activation diameter is carried by the object's horizontal scale and not stored on the
      // script: 20 gives a scale of (20, 1, 20). Children added under this object would be
      // stretched by it.
      object->transform()->SetLocalScale({diameter, 1.0f, diameter});
      auto* point = object->AddComponent<EnemiesSpawnPointScript>();
      point->_enemyType = static_cast<EnemyType>(e.Required().Choice("enemyType", kEnemyTypeNames, 1));
      // None and Boss are accepted as names by the read above, so they have to be ruled out
      // separately.
      if (!HasZombieTemplate(point->_enemyType)) e.Problem("enemyType", "this type has no zombie template");
      // The numbers after a field's name are its fallback, its lowest and its highest value, here
      // 1, 1 and 50.
      point->_enemiesCount = e.Required().Int("enemiesCount", 1, 1, 50);
      point->_spawnPeriodicity = e.Required().Float("spawnPeriodicity", 1.0f, 0.1f, 120.0f);
      point->_spawnDuration = e.Required().Float("spawnDuration", 10.0f, 1.0f, 600.0f);
      point->_hPMultiplier = e.Float("hPMultiplier", 1.0f, 0.1f, 100.0f);
      point->_minLeftEnemies = e.Int("minLeftEnemies", 0, 0, 100);
      _level->_enemiesSpawnPoints.push_back(point);
    });
  }

  void ReadBlocks() {
    ForEachElement(_data, "destructionBlocks", false, [&](TemplateReader e, int i) {
      e.CheckKnownFields({"center", "size", "yaw", "destroyedOnlyByTransport", "forceValue", "radiusValue", "obstacle",
                          "pieces", "color"});
      // The size goes to the trigger and the obstacle and not into the object's scale, because the
      // pieces are children and a scale would stretch both their shapes and their offsets.
      const Vector3 size = ReadSize(e, "size");
      GameObject* object = Child("DestructionBlock" + std::to_string(i), ReadPosition(e, "center", {}),
                                 e.Float("yaw", 0.0f, -360.0f, 360.0f));
      object->SetLayer(Layers::Obstacle);
      auto* trigger = object->AddComponent<BoxCollider>();
      trigger->SetIsTrigger(true);
      // The margin is doubled because it applies on both sides; the height stays as it is. The
      // trigger thus reaches past the obstacle, so something stopped at the block's edge can still
      // touch it.
      trigger->SetSize(size + Vector3{2.0f * kBlockTriggerMargin, 0.0f, 2.0f * kBlockTriggerMargin});
      // A block is not part of the solids given to the mesh build, so this obstacle is what keeps
      // paths out of it. With the field set to false, paths may run straight through.
      if (e.Bool("obstacle", true)) {
        auto* obstacle = object->AddComponent<NavMeshObstacle>();
        obstacle->SetShape(NavMeshObstacleShape::Box);
        obstacle->SetSize(size);
      }
      auto* block = object->AddComponent<DestructionBlockScript>();
      block->_destroyedOnlyByTransport = e.Bool("destroyedOnlyByTransport", false);
      block->_forceValue = e.Float("forceValue", 300.0f, 0.0f, 100000.0f);
      block->_radiusValue = e.Float("radiusValue", 5.0f, 0.0f, 100.0f);
      // Read after the transport flag, which decides the fallback colour, and before the pieces,
      // which share the result.
      const Color pieceColour = e.Colour(
          "color", block->_destroyedOnlyByTransport ? LevelLook::kVehicleOnlyPiece : LevelLook::kBreakablePiece);
      // A block must have at least one piece. Their centres and yaws are relative to the block, so
      // they turn with it.
      ForEachElement(e, "pieces", true, [&](TemplateReader p, int k) {
        p.CheckKnownFields({"center", "size", "yaw", "mass"});
        GameObject* piece = Child("Piece" + std::to_string(k), ReadPosition(p, "center", {}),
                                  p.Float("yaw", 0.0f, -360.0f, 360.0f), object);
        piece->transform()->SetLocalScale(ReadSize(p, "size"));
        piece->SetLayer(Layers::Obstacle);
        piece->AddComponent<Rigidbody>()->SetMass(p.Float("mass", 5.0f, 0.01f, 10000.0f));
        piece->AddComponent<BoxCollider>();
        LevelLook::Paint(piece, PrimitiveType::Box, pieceColour);
      });
      _level->_destructionBlocks.push_back(block);
    });
  }

  void ReadContainers() {
    ForEachElement(_data, "lootableObjects", false, [&](TemplateReader e, int i) {
      e.CheckKnownFields({"position", "lootUnits", "zoneRadius", "loadingTime", "dropItemMaxRadius", "dropPoint",
                          "offsetForCanvas", "offsetForDropOffRaycast", "raycastMaxDistance", "lightInitialIntensity",
                          "lightDisablingDuration"});
      GameObject* object = Child("LootableObject" + std::to_string(i), ReadPosition(e, "position", {}));
      auto* zone = object->AddComponent<SphereCollider>();
      zone->SetIsTrigger(true);
      zone->SetRadius(e.Float("zoneRadius", 2.5f, 0.5f, 20.0f));
      auto* container = object->AddComponent<LootableObjectScript>();
      container->_collider = zone;
      // An omitted drop point sits one unit above the container's origin. It is made a child of
      // the container, so its position is relative to that and not to the layout.
      container->_dropPoint =
          Child("DropPoint", ReadPosition(e, "dropPoint", {0.0f, 1.0f, 0.0f}, false), 0.0f, object)->transform();
      // A centre at 0.6 with a height of 1.2 rests the crate's base on the container's origin.
      GameObject* crate = Child("Crate", {0.0f, 0.6f, 0.0f}, 0.0f, object);
      crate->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
      LevelLook::Paint(crate, PrimitiveType::Box, LevelLook::kCrate);
      GameObject* ring = Child("Zone", {0.0f, 0.02f, 0.0f}, 0.0f, object);
      // The scale is a diameter, so the radius is doubled to make the drawn ring match the
      // trigger: 2.5 gives 5.
      ring->transform()->SetLocalScale({2.0f * zone->radius(), 1.0f, 2.0f * zone->radius()});
      LevelLook::PaintGlowing(ring, PrimitiveType::Ring, LevelLook::kLootZone);
      // From here on the script's own values serve as fallbacks, so an omitted field leaves the
      // component's default as it was.
      container->_offsetForCanvas = ReadPosition(e, "offsetForCanvas", container->_offsetForCanvas, false);
      container->_offsetForDropOffRaycast =
          ReadPosition(e, "offsetForDropOffRaycast", container->_offsetForDropOffRaycast, false);
      // A height of 0 is refused along with negative ones. The offset is then replaced by one well
      // above the ground, so the checks that follow work with a usable value although the problem
      // stands.
      if (container->_offsetForDropOffRaycast.y <= 0.0f) {
        e.Problem("offsetForDropOffRaycast", "landing rays must start above the ground (y > 0)");
        container->_offsetForDropOffRaycast = {0.0f, 200.0f, 0.0f};
      }
      container->_loadingTime = e.Float("loadingTime", container->_loadingTime, 0.1f, 60.0f);
      container->_dropItemMaxRadius = e.Float("dropItemMaxRadius", container->_dropItemMaxRadius, 0.5f, 30.0f);
      container->_raycastMaxDistance = e.Float("raycastMaxDistance", container->_raycastMaxDistance, 1.0f, 100000.0f);
      container->_lightInitialIntensity =
          e.Float("lightInitialIntensity", container->_lightInitialIntensity, 0.0f, 100.0f);
      container->_lightDisablingDuration =
          e.Float("lightDisablingDuration", container->_lightDisablingDuration, 0.0f, 60.0f);
      container->_hitLayerMask = LevelLayoutBuilder::kLandingRayMask;
      ForEachElement(e, "lootUnits", true, [&](TemplateReader u, int) {
        u.CheckKnownFields({"itemType", "level", "amount"});
        LootUnit unit;
        unit.ItemType = ReadItemType(u);
        // The type has to be read first, since it decides which levels are allowed.
        unit.Level = ReadItemLevel(u, unit.ItemType);
        unit.Amount = u.Required().Int("amount", 1, 1, 100);
        container->_lootUnits.push_back(unit);
      });
      _level->_lootableObjects.push_back(container);
    });
  }

  void ReadInitialItems() {
    ForEachElement(_data, "initialDroppedItems", false, [&](TemplateReader e, int i) {
      e.CheckKnownFields({"itemType", "level", "point"});
      ::InitialDroppedItems item;
      item.ItemType = ReadItemType(e);
      item.Level = ReadItemLevel(e, item.ItemType);
      // The point is created under the root and not under an item, as the item itself does not
      // exist yet; the stored transform marks where it will lie.
      item.Point = Point(ReadPosition(e, "point", {}), "InitialDroppedItem" + std::to_string(i));
      _level->_initialDroppedItems.push_back(item);
    });
  }

  static DroppedItemType ReadItemType(TemplateReader& r) {
    return static_cast<DroppedItemType>(r.Required().Choice("itemType", kItemTypeNames, 0));
  }

  // Skulls come in levels 1-3 and the chest (4); for the other kinds the level is a value.
  static int ReadItemLevel(TemplateReader& r, DroppedItemType type) {
    // Level 4 is therefore valid for a skull, where it means the chest, and 5 is out of range. A
    // coin with level 50 is accepted and is worth 50.
    return type == DroppedItemType::Skull ? r.Int("level", 1, 1, 4) : r.Int("level", 1, 1, 1000);
  }

  TemplateReader _data;
  GameObject* _root = nullptr;
  LevelSampleScript* _level = nullptr;
  NavMeshBuildInput _geometry;
};

GameObject* LevelLayoutBuilder::Build(const TemplateReader& data) {
  DataProblems* problems = data.problems();
  // Without a collector, failure could not be told from success below, so nothing is built.
  if (!problems) {
    Debug::Logf(Debug::Level::Error, data.file(), ": a layout is built only with its problems collected");
    return nullptr;
  }
  // The collector may already hold problems from earlier work, so the outcome is judged by growth:
  // 3 before and 3 after returns the layout, 3 before and 4 after destroys it.
  const std::size_t before = problems->size();
  GameObject* layout = Assembly(data).Run();
  // Runs even when the assembly has found problems, so one attempt reports both kinds. The
  // component can be dereferenced directly because Run adds it to the root.
  LevelLayoutChecker::CheckWalkable(*layout->GetComponent<LevelSampleScript>(), data);
  if (problems->size() == before) return layout;
  GameObject::Destroy(layout);
  return nullptr;
}

void LevelLayoutBuilder::Check(const TemplateReader& data) {
  // Objects need an engine, so one is made here if none is current. Declared first and held in an
  // optional, it lasts until the function ends, after the layout has been destroyed; an engine
  // already running is used as it is.
  std::optional<Engine> scratch;
  if (!Engine::Current()) scratch.emplace();
  GameObject* layout = Assembly(data).Run();
  LevelLayoutChecker::CheckWalkable(*layout->GetComponent<LevelSampleScript>(), data);
  GameObject::Destroy(layout);
}
