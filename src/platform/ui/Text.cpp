/*
 * Turns a non-empty text into one draw command, its font size scaled by the layout's vertical
 * axis.
 */
#include "platform/ui/Text.h"

void Text::AppendTo(UiDrawList& list, const UiLayout& layout, float groupAlpha) const {
  if (_text.empty()) return;
  UiDrawCommand command;
  command.kind = UiDrawCommand::Kind::Text;
  command.rect = layout.DrawRect();
  command.rotationDegrees = layout.rotationDegrees();
  command.color = DrawColor(groupAlpha);
  // The command only views this string, which must stay unchanged until the list is drawn.
  command.text = _text;
  command.fontSize = _fontSize * layout.axisY.magnitude();
  command.align = _alignment;
  command.bold = _bold;
  // The outline fades with the text.
  command.outlineColor = _outlineColor;
  command.outlineColor.a *= command.color.a;
  list.Add(command);
}
