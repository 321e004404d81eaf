/*
 * Gives a graphic's object a rectangle on waking, unless it already has one.
 */
#include "platform/ui/Graphic.h"

#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::Awake() {
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}
