/*
 * Registers the label's scene fields and implements its setters. Each setter returns early on an
 * equal value and otherwise stores it and calls MarkChanged, so repeating a value costs no change.
 */
#include "engine/ui/TextLabel.hpp"

#include "engine/scene/TypeBuilder.hpp"

namespace pf {

PF_DEFINE_BEHAVIOUR(TextLabel) {
  type.Field("text", &TextLabel::text)
      .Field("fontSize", &TextLabel::fontSize)
      .Field("alignment", &TextLabel::alignment)
      .Field("bold", &TextLabel::bold)
      .Field("wrap", &TextLabel::wrap)
      .Method("SetText", &TextLabel::SetTextValue);
}

void TextLabel::SetText(std::string_view value) {
  // Compares contents, so NumberLabel may send the same formatted number repeatedly without
  // marking a change.
  if (text == value) return;
  text.assign(value.data(), value.size());
  MarkChanged();
}

void TextLabel::SetFontSize(int size) {
  if (fontSize == size) return;
  fontSize = size;
  MarkChanged();
}

void TextLabel::SetAlignment(TextAnchor anchor) {
  if (alignment == anchor) return;
  alignment = anchor;
  MarkChanged();
}

void TextLabel::SetBold(bool value) {
  if (bold == value) return;
  bold = value;
  MarkChanged();
}

void TextLabel::SetWrap(bool value) {
  if (wrap == value) return;
  wrap = value;
  MarkChanged();
}

}  // namespace pf
