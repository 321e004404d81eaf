#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

// A UTF-8 text drawn inside its rectangle. Font size is in reference pixels (it scales with the
// canvas). Not a raycast target unless asked to be.
class Text : public Graphic {
 public:
  Text() : Graphic(false) {}

  const std::string& text() const { return _text; }
  // Reuses the string's storage: setting a text no longer than the longest before allocates nothing.
  void SetText(std::string_view text) { _text.assign(text.data(), text.size()); }
  float fontSize() const { return _fontSize; }
  void SetFontSize(float size) { _fontSize = size; }
  UiTextAlign alignment() const { return _alignment; }
  void SetAlignment(UiTextAlign alignment) { _alignment = alignment; }
  bool bold() const { return _bold; }
  void SetBold(bool bold) { _bold = bold; }
  // Clear means no outline.
  Color outlineColor() const { return _outlineColor; }
  void SetOutlineColor(Color color) { _outlineColor = color; }

  void AppendTo(UiDrawList& list, const UiLayout& layout, float groupAlpha) const override;

 private:
  std::string _text;
  float _fontSize = 24.0f;
  UiTextAlign _alignment = UiTextAlign::MiddleCenter;
  bool _bold = false;
  Color _outlineColor = Color::clear();
};
