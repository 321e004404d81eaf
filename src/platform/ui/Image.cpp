/*
 * Turns an image into one quad command, with place, rotation and colour resolved from the given
 * layout.
 */
#include "platform/ui/Image.h"

#include "platform/math/Mathf.h"

void Image::SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

void Image::AppendTo(UiDrawList& list, const UiLayout& layout, float groupAlpha) const {
  UiDrawCommand command;
  command.kind = UiDrawCommand::Kind::Quad;
  command.rect = layout.DrawRect();
  command.rotationDegrees = layout.rotationDegrees();
  command.color = DrawColor(groupAlpha);
  command.sprite = _sprite;
  command.fillMethod = _fillMethod;
  // Without a fill method the stored amount is ignored: a leftover 0.3 still draws whole.
  command.fillAmount = _fillMethod == UiFillMethod::None ? 1.0f : _fillAmount;
  command.fillClockwise = _fillClockwise;
  command.fillOrigin = _fillOrigin;
  list.Add(command);
}
