#pragma once

class GameObject;
class TemplateReader;

// The "DroppedItem" template kind: a pick-up on the item layer with the item behaviour carrying
// the template's fields. Items are collected by distance, so they carry no collider.
class DroppedItemBuilder {
 public:
  static GameObject* Build(const TemplateReader& data);
  static void Check(const TemplateReader& data);
};
