#pragma once
#include <string>
#include <string_view>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace pf {

// A text in the node's rectangle: UTF-8, "\n" breaks a line, long lines wrap at the
// rectangle's width when wrap is set (the default), placed by alignment. fontSize is in
// canvas units. Text that does not fit runs over the rectangle's edges.
class TextLabel : public Graphic {
  PF_BEHAVIOUR(TextLabel, Graphic)

 public:
  Kind GraphicKind() const override { return Kind::Text; }

  const std::string& GetText() const { return text; }
  void SetText(std::string_view value);
  // The form scene-authored listeners call.
  void SetTextValue(const std::string& value) { SetText(value); }
  int FontSize() const { return fontSize; }
  void SetFontSize(int size);
  TextAnchor Alignment() const { return alignment; }
  void SetAlignment(TextAnchor anchor);
  bool Bold() const { return bold; }
  void SetBold(bool value);
  bool Wrap() const { return wrap; }
  void SetWrap(bool value);

 private:
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool wrap = true;
};

}  // namespace pf
