/*
 * Turns a dropped-item template into an item object, or merely validates the template.
 */
#include "level_objects/DroppedItemBuilder.h"

#include "core/Layers.h"
#include "level_objects/DroppedItemData.h"
#include "level_objects/DroppedItemLook.h"
#include "level_objects/DroppedItemScript.h"
#include "platform/assets/TemplateReader.h"
#include "platform/object/GameObject.h"

GameObject* DroppedItemBuilder::Build(const TemplateReader& data) {
  const DroppedItemData d = DroppedItemData::Read(data);
  GameObject* go = GameObject::Create(data.String("name", "DroppedItem"), false);
  go->SetLayer(Layers::Item);
  // Added before the look, whose Awake fetches this script from the same object.
  go->AddComponent<DroppedItemScript>(d);
  DroppedItemLook::Attach(go, d);
  return go;
}

// Same read as Build, result discarded.
void DroppedItemBuilder::Check(const TemplateReader& data) { DroppedItemData::Read(data); }
