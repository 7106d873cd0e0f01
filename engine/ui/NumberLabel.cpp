/*
 * Formats a float into prefix plus digits and hands the text to the TextLabel on the same node;
 * without a label, SetNumber does nothing.
 */
#include "engine/ui/NumberLabel.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/scene/TypeBuilder.hpp"
#include "engine/ui/TextLabel.hpp"

namespace pf {

namespace {
constexpr int kMaxDecimals = 6;
}  // namespace

PF_DEFINE_BEHAVIOUR(NumberLabel) {
  type.Field("prefix", &NumberLabel::prefix)
      .Field("decimals", &NumberLabel::decimals)
      .Method("SetNumber", &NumberLabel::SetNumber);
}

void NumberLabel::SetNumber(float value) {
  TextLabel* label = GetBehaviour<TextLabel>();
  if (label == nullptr) return;
  char digits[64];
  // Clamping bounds the length: the largest negative float with six decimals takes 47 characters,
  // so 64 is enough. With decimals 2, 3.14159 gives "3.14".
  std::snprintf(digits, sizeof digits, "%.*f", std::clamp(decimals, 0, kMaxDecimals), static_cast<double>(value));
  label->SetText(prefix + digits);
}

}  // namespace pf
