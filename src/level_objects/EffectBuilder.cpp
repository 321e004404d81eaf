/*
 * Builds an inactive object with an EffectScript from an effect template's fields; Check repeats
 * only the field reading, for the problems that it records.
 */
#include "level_objects/EffectBuilder.h"

#include "level_objects/EffectScript.h"
#include "platform/assets/TemplateReader.h"
#include "platform/object/GameObject.h"

GameObject* EffectBuilder::Build(const TemplateReader& data) {
  const EffectData d = EffectData::Read(data);
  GameObject* go = GameObject::Create(data.String("name", "Effect"), false);
  go->AddComponent<EffectScript>(d);
  return go;
}

void EffectBuilder::Check(const TemplateReader& data) { EffectData::Read(data); }
